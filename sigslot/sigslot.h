// A small typed signal/slot kit.
//
// Guarantees the program relies on:
//  - connect() appends to the end of the signal's list (no duplicate check)
//    and records the signal in the receiver's set of senders;
//  - emitting calls every connected slot synchronously, in connection order,
//    passing the arguments through unchanged (references stay references);
//  - destroying a signal removes all its connections, destroying a receiver
//    removes it from every signal that still holds it: any destruction order;
//  - each signal and each receiver owns a recursive lock; an emission holds
//    the signal's lock for its whole call sequence;
//  - signals and receivers are never copied.
#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace sigslot {

// Locking policy: one recursive mutex per object.
class multi_threaded_local {
  public:
    multi_threaded_local() = default;
    multi_threaded_local(const multi_threaded_local&) = delete;
    multi_threaded_local& operator=(const multi_threaded_local&) = delete;

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }

  private:
    std::recursive_mutex mutex_;
};

template <class mt_policy>
class lock_block {
  public:
    explicit lock_block(mt_policy* m) : m_(m) { m_->lock(); }
    ~lock_block() { m_->unlock(); }
    lock_block(const lock_block&) = delete;
    lock_block& operator=(const lock_block&) = delete;

  private:
    mt_policy* m_;
};

template <class mt_policy>
class has_slots;

// What a receiver needs to know of a signal: how to drop its connections.
template <class mt_policy>
class signal_base : public mt_policy {
  public:
    virtual void slot_disconnect(has_slots<mt_policy>* receiver) = 0;

  protected:
    ~signal_base() = default;
};

template <class mt_policy = multi_threaded_local>
class has_slots : public mt_policy {
  public:
    has_slots() = default;
    has_slots(const has_slots&) = delete;
    has_slots& operator=(const has_slots&) = delete;
    virtual ~has_slots() { disconnect_all(); }

    void signal_connect(signal_base<mt_policy>* sender) {
        lock_block<mt_policy> lock(this);
        senders_.insert(sender);
    }

    void signal_disconnect(signal_base<mt_policy>* sender) {
        lock_block<mt_policy> lock(this);
        senders_.erase(sender);
    }

    void disconnect_all() {
        lock_block<mt_policy> lock(this);
        // Each sender calls back signal_disconnect(); work on a copy.
        const std::set<signal_base<mt_policy>*> senders = senders_;
        senders_.clear();
        for (auto* s : senders) s->slot_disconnect(this);
    }

  private:
    std::set<signal_base<mt_policy>*> senders_;
};

namespace detail {

template <class mt_policy, class... Args>
struct connection {
    explicit connection(has_slots<mt_policy>* r) : receiver(r) {}
    virtual ~connection() = default;
    virtual void emit(Args... args) = 0;
    has_slots<mt_policy>* receiver;  // null once disconnected mid-emission
};

template <class Dest, class mt_policy, class... Args>
struct member_connection final : connection<mt_policy, Args...> {
    member_connection(Dest* o, void (Dest::*f)(Args...))
        : connection<mt_policy, Args...>(o), object(o), method(f) {}
    void emit(Args... args) override { (object->*method)(static_cast<Args>(args)...); }
    Dest* object;
    void (Dest::*method)(Args...);
};

// Shared body of signal0 ... signal4.
template <class mt_policy, class... Args>
class signal_impl : public signal_base<mt_policy> {
  public:
    signal_impl() = default;
    signal_impl(const signal_impl&) = delete;
    signal_impl& operator=(const signal_impl&) = delete;
    ~signal_impl() { disconnect_all(); }

    template <class Dest>
    void connect(Dest* receiver, void (Dest::*method)(Args...)) {
        lock_block<mt_policy> lock(this);
        connections_.push_back(
            std::make_unique<member_connection<Dest, mt_policy, Args...>>(receiver, method));
        receiver->signal_connect(this);
    }

    void emit(Args... args) {
        lock_block<mt_policy> lock(this);
        ++emitting_;
        // Indexing (not iterators) keeps this valid if a slot connects more;
        // a slot that disconnects only nulls entries until the walk is over.
        for (std::size_t i = 0; i < connections_.size(); ++i) {
            auto& c = connections_[i];
            if (c->receiver) c->emit(static_cast<Args>(args)...);
        }
        if (--emitting_ == 0) compact();
    }
    void operator()(Args... args) { emit(static_cast<Args>(args)...); }

    void disconnect(has_slots<mt_policy>* receiver) {
        lock_block<mt_policy> lock(this);
        drop(receiver);
        receiver->signal_disconnect(this);
    }

    void disconnect_all() {
        lock_block<mt_policy> lock(this);
        std::set<has_slots<mt_policy>*> receivers;
        for (auto& c : connections_)
            if (c->receiver) receivers.insert(c->receiver);
        for (auto* r : receivers) r->signal_disconnect(this);
        if (emitting_ == 0) {
            connections_.clear();
        } else {
            for (auto& c : connections_) c->receiver = nullptr;
        }
    }

    void slot_disconnect(has_slots<mt_policy>* receiver) override {
        lock_block<mt_policy> lock(this);
        drop(receiver);
    }

    std::size_t connection_count() {
        lock_block<mt_policy> lock(this);
        return std::count_if(connections_.begin(), connections_.end(),
                             [](const auto& c) { return c->receiver != nullptr; });
    }

  private:
    void drop(has_slots<mt_policy>* receiver) {
        for (auto& c : connections_)
            if (c->receiver == receiver) c->receiver = nullptr;
        if (emitting_ == 0) compact();
    }

    void compact() {
        std::erase_if(connections_, [](const auto& c) { return c->receiver == nullptr; });
    }

    std::vector<std::unique_ptr<connection<mt_policy, Args...>>> connections_;
    int emitting_ = 0;
};

}  // namespace detail

template <class mt_policy = multi_threaded_local>
class signal0 : public detail::signal_impl<mt_policy> {};

template <class A1, class mt_policy = multi_threaded_local>
class signal1 : public detail::signal_impl<mt_policy, A1> {};

template <class A1, class A2, class mt_policy = multi_threaded_local>
class signal2 : public detail::signal_impl<mt_policy, A1, A2> {};

template <class A1, class A2, class A3, class mt_policy = multi_threaded_local>
class signal3 : public detail::signal_impl<mt_policy, A1, A2, A3> {};

template <class A1, class A2, class A3, class A4, class mt_policy = multi_threaded_local>
class signal4 : public detail::signal_impl<mt_policy, A1, A2, A3, A4> {};

}  // namespace sigslot
