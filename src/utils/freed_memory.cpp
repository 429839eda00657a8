#include "utils/freed_memory.h"

#include "utils/debounced_call.h"

#include <QtConcurrent/QtConcurrentRun>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <chrono>

namespace {

void trimFreedHeap()
{
#if defined(__GLIBC__)
    // On a worker: the trim walks every arena, which the UI thread need not wait for.
    (void)QtConcurrent::run([] { malloc_trim(0); });
#endif
}

#if defined(__linux__)

// The program's table of relocations with addends (DT_RELA, DT_RELASZ) as addresses of
// this process. The loader may have made the table's address absolute in place.
bool programRelocations(const dl_phdr_info &program, ElfW(Addr) * start, ElfW(Addr) * end)
{
    const ElfW(Dyn) *dynamic = nullptr;
    for (ElfW(Half) i = 0; i < program.dlpi_phnum; ++i) {
        if (program.dlpi_phdr[i].p_type == PT_DYNAMIC) {
            dynamic = reinterpret_cast<const ElfW(Dyn) *>(program.dlpi_addr + program.dlpi_phdr[i].p_vaddr);
        }
    }
    ElfW(Addr) table = 0;
    ElfW(Xword) size = 0;
    for (const ElfW(Dyn) *entry = dynamic; entry && entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_RELA) {
            table = entry->d_un.d_ptr;
        } else if (entry->d_tag == DT_RELASZ) {
            size = entry->d_un.d_val;
        }
    }
    if (table == 0 || size == 0) {
        return false;
    }
    *start = table < program.dlpi_addr ? table + program.dlpi_addr : table;
    *end = *start + size;
    return true;
}

// Whether [start, end) lies in a loaded segment that is only read and outside the part
// made read-only after relocation: pages there were never written, so dropping them
// loses nothing.
bool inReadOnlySegment(const dl_phdr_info &program, ElfW(Addr) start, ElfW(Addr) end)
{
    bool inside = false;
    for (ElfW(Half) i = 0; i < program.dlpi_phnum; ++i) {
        const ElfW(Phdr) &header = program.dlpi_phdr[i];
        const ElfW(Addr) from = program.dlpi_addr + header.p_vaddr;
        const ElfW(Addr) to = from + header.p_memsz;
        if (header.p_type == PT_GNU_RELRO && start < to && from < end) {
            return false;
        }
        if (header.p_type == PT_LOAD && header.p_flags == PF_R && from <= start && end <= to) {
            inside = true;
        }
    }
    return inside;
}

int releaseProgramRelocations(dl_phdr_info *info, size_t, void *data)
{
    // The first object is the program itself.
    ElfW(Addr) start = 0;
    ElfW(Addr) end = 0;
    if (programRelocations(*info, &start, &end) && inReadOnlySegment(*info, start, end)) {
        const auto page = ElfW(Addr)(sysconf(_SC_PAGESIZE));
        const ElfW(Addr) first = (start + page - 1) / page * page;
        const ElfW(Addr) last = end / page * page;
        if (first < last && madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED) == 0) {
            *static_cast<long *>(data) = long(last - first);
        }
    }
    return 1;
}

#endif

} // namespace

long FreedMemory::releaseStartupRelocations()
{
    long released = 0;
#if defined(__linux__)
    dl_iterate_phdr(releaseProgramRelocations, &released);
#endif
    return released;
}

void FreedMemory::releaseSoon()
{
    // Never destroyed: it may be triggered until the process ends.
    static DebouncedCall *trim = new DebouncedCall(Scheduler::system(), std::chrono::seconds(1), trimFreedHeap);
    trim->trigger();
}
