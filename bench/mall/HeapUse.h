#pragma once

#include <cstddef>

// What the program holds through operator new, for a benchmark that tells how
// much memory a piece of work takes: this file's operator new and delete
// replace the standard ones in the program that links it. Every std::string
// and container counts; memory that a library takes with malloc does not.
namespace ordalo::bench {

// Bytes held now.
std::size_t HeapInUse();

// The most bytes held at once since the last ResetHeapPeak(); the reset makes
// what is held now the peak.
std::size_t HeapPeak();
void ResetHeapPeak();

} // namespace ordalo::bench
