#pragma once
// Threads that help with one piece of work, started together and joined
// together. A thread the system refuses to start (out of threads or memory)
// is no error: the work goes on with those that did start, down to none, and
// the caller's own thread does the rest. Whatever started is joined on every
// way out, so no thread is left running when its work's variables go.
// Qt-free.
#include <cstddef>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace platform {

class WorkerThreads {
public:
    // Starts up to `count` threads, the i-th running body(i) with i counted
    // from 0, and stops at the first start the system refuses: threads 0 to
    // Started() - 1 run. Any other failure on the way (a test hook's) joins
    // the threads started and passes on.
    WorkerThreads(std::size_t count, std::function<void(std::size_t)> body);
    // Joins the threads not joined yet; what their bodies threw is dropped.
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    std::size_t Started() const { return threads_.size(); }
    // Waits for every thread started, then passes on the first exception (by
    // thread number) that a body let out, once.
    void Join();

private:
    std::function<void(std::size_t)> body_;
    std::vector<std::thread> threads_;
    std::vector<std::exception_ptr> failures_;
};

// For tests: `hook` runs on the starting thread before every start of a
// WorkerThreads thread while the scope lasts (from any thread), and a
// std::system_error or std::bad_alloc it throws refuses that start as the
// system would (out of threads or out of memory); anything else it throws
// leaves the constructor once the threads already started are joined. The hook in force before is put back at the end of the
// scope.
class ThreadStartHookScope {
public:
    explicit ThreadStartHookScope(std::function<void()> hook);
    ~ThreadStartHookScope();
    ThreadStartHookScope(const ThreadStartHookScope&) = delete;
    ThreadStartHookScope& operator=(const ThreadStartHookScope&) = delete;

private:
    std::function<void()> previous_;
};

}  // namespace platform
