#include "RefusedThreads.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<int> refusing{0};
std::atomic<int> refusals{0};

}  // namespace

// Found before the C library's by every caller in the program: std::thread, QThread, all.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                              void* argument) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (refusing.load() > 0) {
        ++refusals;
        return EAGAIN;
    }
    return real(thread, attributes, routine, argument);
}

namespace fixture {

RefusedThreads::RefusedThreads() { ++refusing; }
RefusedThreads::~RefusedThreads() { --refusing; }
int RefusedThreads::refused() { return refusals.load(); }

}  // namespace fixture
