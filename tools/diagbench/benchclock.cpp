#include "benchclock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace corvanta::bench {

Stamp Stamp::now()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    return {std::chrono::duration<double, std::milli>(wall).count(), cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6};
}

Cost &Cost::operator+=(const Cost &other)
{
    wall += other.wall;
    cpu += other.cpu;
    return *this;
}

Cost &Cost::operator-=(const Cost &other)
{
    wall -= other.wall;
    cpu -= other.cpu;
    return *this;
}

Cost operator-(const Stamp &later, const Stamp &earlier)
{
    return {later.wall - earlier.wall, later.cpu - earlier.cpu};
}

Cost operator+(Cost a, const Cost &b) { return a += b; }
Cost operator-(Cost a, const Cost &b) { return a -= b; }

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

Cost Median(const std::vector<Cost> &costs)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Cost &cost : costs) {
        wall.push_back(cost.wall);
        cpu.push_back(cost.cpu);
    }
    return {Median(wall), Median(cpu)};
}

}  // namespace corvanta::bench
