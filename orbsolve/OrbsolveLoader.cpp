/*
 * Loads the orbit solver shared library at run time and hands out its two entry points. One
 * process-wide Binding holds the library handle, the file name to open and one cached function
 * pointer per export. Each Call function reads its pointer without the lock. Only when the pointer
 * is still null does it take the lock, bind through Bind (which opens the library on first need)
 * and publish the pointer. ResetOrbsolveBinding clears all of this under the same lock, so the
 * next call opens and binds afresh.
 */
#include "orbsolve/OrbsolveLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <mutex>

#include "platform/RunTimeError.h"

namespace orbsolve {
namespace {

// The entry points are bound once, whichever thread asks first: the lock
// covers binding, the atomics the calls that follow.
struct Binding {
    std::mutex lock;
    std::string file_name = kLibraryFileName;
    void* handle = nullptr;
    std::atomic<KeplerCometFn> comet{nullptr};
    std::atomic<KeplerAsteroidFn> asteroid{nullptr};
};

Binding& State() {
    // A function-local static is built on first use, and C++ makes that construction thread-safe.
    static Binding binding;
    return binding;
}

void* OpenLibrary(const std::string& file_name) {
    // A bare name is tried in the executable's folder first. A name with a slash goes straight to
    // dlopen, which then takes it as a path instead of searching.
    if (file_name.find('/') == std::string::npos) {
        if (void* h = dlopen((ExecutableFolder() + file_name).c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
    }
    return dlopen(file_name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

// Called with the binding's lock held.
void* Bind(const char* entry) {
    Binding& b = State();
    if (!b.handle) {
        b.handle = OpenLibrary(b.file_name);
        // A failed open leaves the handle null, so the next call tries to open the library again.
        if (!b.handle) {
            throw platform::RunTimeError("궤도 계산 라이브러리 파일을 찾을 수 없습니다: " + b.file_name);
        }
    }
    void* fn = dlsym(b.handle, entry);
    if (!fn) {
        throw platform::RunTimeError("궤도 계산 라이브러리 " + b.file_name + "에 함수 " + entry + "이(가) 없습니다.");
    }
    return fn;
}

}  // namespace

std::string ExecutableFolder() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length n.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "./";
    std::string s(path, static_cast<size_t>(n));
    // Keeps the trailing slash: "/opt/zu/zu" gives "/opt/zu/".
    return s.substr(0, s.rfind('/') + 1);
}

int32_t CallKeplerComet(KeplerCometBlock& block) {
    Binding& b = State();
    KeplerCometFn fn = b.comet.load(std::memory_order_acquire);
    if (!fn) {
        const std::lock_guard<std::mutex> hold(b.lock);
        // Checked again under the lock because another thread may have bound the entry while this
        // one waited. Relaxed ordering is enough because the mutex already orders it.
        fn = b.comet.load(std::memory_order_relaxed);
        if (!fn) {
            fn = reinterpret_cast<KeplerCometFn>(Bind("KeplerComet"));
            b.comet.store(fn, std::memory_order_release);
        }
    }
    return fn(&block);
}

int32_t CallKeplerAsteroid(KeplerAsteroidBlock& block) {
    Binding& b = State();
    KeplerAsteroidFn fn = b.asteroid.load(std::memory_order_acquire);
    if (!fn) {
        const std::lock_guard<std::mutex> hold(b.lock);
        fn = b.asteroid.load(std::memory_order_relaxed);
        if (!fn) {
            fn = reinterpret_cast<KeplerAsteroidFn>(Bind("KeplerAsteroid"));
            b.asteroid.store(fn, std::memory_order_release);
        }
    }
    return fn(&block);
}

void ResetOrbsolveBinding(const std::string& file_name) {
    Binding& b = State();
    const std::lock_guard<std::mutex> hold(b.lock);
    if (b.handle) dlclose(b.handle);
    b.handle = nullptr;
    // Relaxed stores are enough here because the lock is held; the next Call falls through to
    // binding again.
    b.comet.store(nullptr, std::memory_order_relaxed);
    b.asteroid.store(nullptr, std::memory_order_relaxed);
    b.file_name = file_name;
}

}  // namespace orbsolve
