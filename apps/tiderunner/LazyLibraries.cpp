// The other half of LazyLibraries.cmake: the first call of a function of a
// library opened on first use lands here, through its trampoline. The
// library is opened (once), the function looked up and its slot filled, so
// the trampoline jumps straight to it from then on.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

extern "C" {
// From the generated assembly: the function count, their names one after
// the other (each ends with a zero), the library of each (an index into the
// library names, listed the same way and ended by an empty name) and the
// slots the trampolines jump through.
extern const unsigned tr_lazy_count;
extern const char tr_lazy_names[];
extern const unsigned char tr_lazy_library_of[];
extern const char tr_lazy_sonames[];
extern void* tr_lazy_slots[];
void* tr_lazy_resolve(unsigned index);
}

namespace {

std::vector<const char*> Split(const char* blob, size_t count) {
    std::vector<const char*> out;
    for (const char* p = blob; out.size() < count && *p; p += __builtin_strlen(p) + 1) out.push_back(p);
    return out;
}

}  // namespace

void* tr_lazy_resolve(unsigned index) {
    static std::mutex lock;
    static std::vector<const char*> names, sonames;
    static std::vector<void*> handles;
    std::lock_guard<std::mutex> hold(lock);
    if (names.empty()) {
        names = Split(tr_lazy_names, tr_lazy_count);
        sonames = Split(tr_lazy_sonames, 256);
        handles.assign(sonames.size(), nullptr);
    }
    if (index >= names.size()) std::abort();
    const unsigned lib = tr_lazy_library_of[index];
    if (lib >= sonames.size()) std::abort();
    if (!handles[lib]) {
        // Global, so the libraries opened later (text on top of the window
        // library) find their own dependencies' functions.
        handles[lib] = dlopen(sonames[lib], RTLD_NOW | RTLD_GLOBAL);
        if (!handles[lib]) {
            std::fprintf(stderr, "cannot open %s: %s\n", sonames[lib], dlerror());
            std::abort();
        }
    }
    void* f = dlsym(handles[lib], names[index]);
    if (!f) {
        std::fprintf(stderr, "%s has no %s\n", sonames[lib], names[index]);
        std::abort();
    }
    __atomic_store_n(&tr_lazy_slots[index], f, __ATOMIC_RELEASE);
    return f;
}
