/*
 * Runs a body on up to count threads, the i-th getting index i, and keeps whatever each body
 * throws in that thread's own slot of failures_. The constructor stops quietly at the first
 * std::system_error or std::bad_alloc, so Started() can be below count; any other failure joins
 * what started and rethrows. Join and the destructor both join, but only Join rethrows a stored
 * exception. A process-wide start hook, read under its mutex before each start, is swapped in and
 * put back by ThreadStartHookScope.
 */
#include "platform/WorkerThreads.h"

#include <mutex>
#include <new>
#include <system_error>
#include <utility>

namespace platform {
namespace {

// The test hook; read by every start, whatever thread starts.
struct StartHook {
    std::mutex mutex;
    std::function<void()> hook;
};

StartHook& Hook() {
    static StartHook state;
    return state;
}

std::function<void()> CurrentHook() {
    const std::lock_guard<std::mutex> lock(Hook().mutex);
    return Hook().hook;
}

}  // namespace

WorkerThreads::WorkerThreads(std::size_t count, std::function<void(std::size_t)> body) : body_(std::move(body)) {
    try {
        threads_.reserve(count);
        // Sized in full before the first thread starts, so each thread writes only its own slot
        // and the vector never moves while threads run.
        failures_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            // The hook is copied out under the mutex and called with the mutex released.
            if (const std::function<void()> hook = CurrentHook()) hook();
            threads_.emplace_back([this, i] {
                try {
                    body_(i);
                } catch (...) {
                    failures_[i] = std::current_exception();
                }
            });
        }
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    } catch (...) {
        // No destructor runs for an object whose constructor throws: what
        // started is joined here before the failure goes on to the caller.
        for (std::thread& thread : threads_) thread.join();
        throw;
    }
}

WorkerThreads::~WorkerThreads() {
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

void WorkerThreads::Join() {
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    std::exception_ptr first;
    for (std::exception_ptr& failure : failures_) {
        // Keeps the lowest-numbered failure and clears every slot, so a second Join throws
        // nothing.
        if (!first) first = failure;
        failure = nullptr;
    }
    if (first) std::rethrow_exception(first);
}

ThreadStartHookScope::ThreadStartHookScope(std::function<void()> hook) {
    const std::lock_guard<std::mutex> lock(Hook().mutex);
    previous_ = std::exchange(Hook().hook, std::move(hook));
}

ThreadStartHookScope::~ThreadStartHookScope() {
    const std::lock_guard<std::mutex> lock(Hook().mutex);
    Hook().hook = std::move(previous_);
}

}  // namespace platform
