#pragma once
// Counts the heap allocations made through operator new in this process (every
// form of it is replaced in AllocationCounter.cpp), so that a benchmark can report
// how many allocations its steady-state work makes: read Count() before and after.
class AllocationCounter {
public:
    static long long Count();
};
