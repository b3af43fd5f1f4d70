#pragma once

#include <cstddef>

// Memory for the objects a project holds one of per area (the areas and
// their tile copies): a project of many small areas holds hundreds of
// thousands of them. Slots are cut from blocks of a few megabytes taken from
// the system in one piece, asked to be backed by huge pages, so that the
// first touch of a block costs a fault for each 2 MB where objects taken one
// by one from the heap cost one for each 4 KB; a released slot serves the
// next object of its size. The blocks stay until the program
// ends. Safe on any thread. Under AddressSanitizer each object is allocated
// on its own, so that the checks still see every object.
namespace projectpool {

void* Allocate(std::size_t size);
void Release(void* object, std::size_t size) noexcept;

} // namespace projectpool

// A base that gives a class, and the classes derived from it through a
// virtual destructor, its memory from the project pool.
struct ProjectPooled
{
    static void* operator new(std::size_t size) { return projectpool::Allocate(size); }
    static void operator delete(void* object, std::size_t size) noexcept { projectpool::Release(object, size); }
};
