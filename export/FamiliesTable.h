// The numbers behind a picture: the adaptive spiral families as the viewer
// finds and draws them, and the contact parastichy pairs along the pattern,
// each with its ring positions and the zone it covers (radius on the disc,
// polar angle in degrees on the sphere).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class FibSurface;

class FamiliesTable {
  public:
    struct Family {
        int k = 0, step = 0;
        int first = 0, last = 0;  // as drawn: an open zone ends where the drawing ends it
        bool open = false;
        bool mirrored = false;  // sphere: drawn again on the southern half
        double from = 0.0, to = 0.0;
    };
    struct Contact {
        int smaller = 0, larger = 0;
        int first = 0, last = 0;
        double from = 0.0, to = 0.0;
    };

    explicit FamiliesTable(const FibSurface& surface);

    const std::vector<Family>& families() const { return families_; }
    const std::vector<Contact>& contacts() const { return contacts_; }

    // False on a write error.
    bool writeCsv(std::FILE* out) const;
    bool writeJson(std::FILE* out) const;

  private:
    bool sphere_;
    int points_, live_;
    double divergence_;          // degrees
    std::vector<int> sequence_;  // the angle's first spiral steps, 1, 2, 3, 5, ...
    std::string sequenceText_;
    std::string fraction_;  // its continued fraction, "[0; 2, 1, 1, ...]"

    std::string density_;
    std::vector<Family> families_;
    std::vector<Contact> contacts_;
};
