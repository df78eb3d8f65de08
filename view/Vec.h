// Fixed-size value vector: exactly N elements of T, stored contiguously,
// zero-filled by default. Vec<double,3> is used for positions, directions
// and angle triples; Vec<float,3> for RGB colours in 0..1.
#pragma once

#include <cmath>
#include <cstddef>

template <class T, std::size_t N>
struct Vec {
    T e[N]{};

    Vec() = default;
    template <class... U>
    requires(sizeof...(U) == N && N > 1) constexpr Vec(U... values)
        : e{static_cast<T>(values)...} {}

    T& operator[](std::size_t i) { return e[i]; }
    const T& operator[](std::size_t i) const { return e[i]; }
    T* data() { return e; }
    const T* data() const { return e; }

    Vec& operator+=(const Vec& o) {
        for (std::size_t i = 0; i < N; ++i) e[i] += o.e[i];
        return *this;
    }
    Vec& operator-=(const Vec& o) {
        for (std::size_t i = 0; i < N; ++i) e[i] -= o.e[i];
        return *this;
    }
    Vec& operator*=(T s) {
        for (std::size_t i = 0; i < N; ++i) e[i] *= s;
        return *this;
    }
    Vec& operator/=(T s) {
        for (std::size_t i = 0; i < N; ++i) e[i] /= s;
        return *this;
    }

    friend Vec operator+(Vec a, const Vec& b) { return a += b; }
    friend Vec operator-(Vec a, const Vec& b) { return a -= b; }
    friend Vec operator-(Vec a) {
        for (std::size_t i = 0; i < N; ++i) a.e[i] = -a.e[i];
        return a;
    }
    friend Vec operator*(Vec a, T s) { return a *= s; }
    friend Vec operator*(T s, Vec a) { return a *= s; }
    friend Vec operator/(Vec a, T s) { return a /= s; }
    friend bool operator==(const Vec& a, const Vec& b) {
        for (std::size_t i = 0; i < N; ++i)
            if (!(a.e[i] == b.e[i])) return false;
        return true;
    }
};

template <class T, std::size_t N>
T dot(const Vec<T, N>& a, const Vec<T, N>& b) {
    T s = 0;
    for (std::size_t i = 0; i < N; ++i) s += a.e[i] * b.e[i];
    return s;
}

template <class T, std::size_t N>
T length(const Vec<T, N>& a) {
    return std::sqrt(dot(a, a));
}

// Each element divided by the length; the zero vector gives NaNs, as the
// division would.
template <class T, std::size_t N>
Vec<T, N> normalised(const Vec<T, N>& a) {
    return a / length(a);
}
