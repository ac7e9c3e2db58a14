#pragma once
// Wall-clock and process CPU time, and the costs measured between two readings.

#include <vector>

namespace corvanta::bench {

// One reading of both clocks, in milliseconds from an arbitrary origin.
struct Stamp {
    double wall = 0;
    double cpu = 0;

    static Stamp now();
};

// Time spent, wall and CPU, in milliseconds.
struct Cost {
    double wall = 0;
    double cpu = 0;

    Cost &operator+=(const Cost &other);
    Cost &operator-=(const Cost &other);
};

Cost operator-(const Stamp &later, const Stamp &earlier);
Cost operator+(Cost a, const Cost &b);
Cost operator-(Cost a, const Cost &b);

// The median of values (0 for none).
double Median(std::vector<double> values);
// Median wall and median CPU, each taken on its own.
Cost Median(const std::vector<Cost> &costs);

}  // namespace corvanta::bench
