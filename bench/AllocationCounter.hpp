#pragma once
// How many times operator new has run in the benchmark executable so far: read it around the
// code a benchmark says allocates nothing.
namespace bench {

long allocationCount();

}  // namespace bench
