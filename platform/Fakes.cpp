/*
 * Implements the scripted doubles. Each Show records its request, then takes the next queued
 * answer through Next, which falls back to a cancel or the default button when the queue is empty.
 * FakePrintDialog keeps one record per started document and hands out a FakeDocument that writes
 * page counts and end status into it. FakeLongWork runs the work at once with a progress that
 * cancels at a scripted step. FakeEnv swaps the global Services for its members and restores the
 * saved set when destroyed.
 */
#include "platform/Fakes.h"

#include <chrono>
#include <system_error>

namespace platform {
namespace {

template <class T>
T Next(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    // The front is copied out before pop_front destroys it.
    T value = queue.front();
    queue.pop_front();
    return value;
}

}  // namespace

MsgAnswer FakeMessageBox::Show(const Message& message) {
    shown.push_back(message);
    return Next(answers, DefaultAnswerOf(message));
}

std::optional<FileChoice> FakeFileDialog::Show(const FileRequest& request) {
    requests.push_back(request);
    // T is given explicitly: with the deque's optional type and a bare nullopt, deduction would
    // find two different types.
    return Next<std::optional<FileChoice>>(answers, std::nullopt);
}

std::optional<Colour> FakeColourDialog::Show(Colour initial, const std::string& title) {
    requests.push_back(Request{initial, title});
    return Next<std::optional<Colour>>(answers, std::nullopt);
}

std::optional<FontSpec> FakeFontDialog::Show(const FontSpec& initial, const std::string& title) {
    requests.push_back(Request{initial, title});
    return Next<std::optional<FontSpec>>(answers, std::nullopt);
}

std::optional<PrintChoice> FakePrintDialog::Show(const std::string& title) {
    titles.push_back(title);
    return Next<std::optional<PrintChoice>>(answers, std::nullopt);
}

namespace {

class FakeDocument final : public PrintDocument {
public:
    // Holds a reference into a Document owned through unique_ptr in the dialog's vector. The
    // address stays fixed as more documents are pushed, but the dialog must outlive this document.
    FakeDocument(FakePrintDialog::Document& record, bool fail_end) : record_(record), fail_end_(fail_end) {}
    Surface& Page() override { return *record_.page; }
    bool NewPage() override {
        // pages starts at 1 for the first page, and each NewPage adds one.
        ++record_.pages;
        return true;
    }
    bool End() override {
        record_.ended = true;
        record_.sent = !fail_end_;
        return record_.sent;
    }

private:
    FakePrintDialog::Document& record_;
    bool fail_end_;
};

}  // namespace

std::unique_ptr<PrintDocument> FakePrintDialog::StartDocument(const PrintTarget& target) {
    // With no page factory, or with fail_start, nothing is recorded. A factory that returns null
    // also fails before anything is pushed.
    if (fail_start || !new_page) return nullptr;
    auto record = std::make_unique<Document>();
    record->target = target;
    record->page = new_page();
    if (!record->page) return nullptr;
    documents.push_back(std::move(record));
    return std::make_unique<FakeDocument>(*documents.back(), fail_end);
}

namespace {

class StoppingProgress final : public WorkProgress {
public:
    std::optional<std::size_t> stop_at;

protected:
    void Advanced() override {
        // Cancels once the steps done reach stop_at: with stop_at 3, the check cancels when Done()
        // reaches 3.
        if (stop_at && Done() >= *stop_at) Cancel();
    }
};

}  // namespace

bool FakeLongWork::Run(const WorkRequest& request, const std::function<void(WorkProgress&)>& work) {
    requests.push_back(request);
    StoppingProgress progress;
    if (!cancel_after.empty()) {
        progress.stop_at = cancel_after.front();
        cancel_after.pop_front();
    }
    // Zero is handled here, before the work runs, so the work sees the cancellation from its
    // start.
    if (progress.stop_at == std::size_t{0}) progress.Cancel();
    work(progress);
    // The real seam's event loop runs on while the work's thread ends.
    if (meanwhile) meanwhile();
    totals.push_back(progress.Total());
    done.push_back(progress.Done());
    // Totals and steps done are recorded whether or not the run was cancelled; the result is false
    // only for a cancelled run.
    return !progress.Cancelled();
}

// The whole Services struct is copied before it is overwritten, so the destructor also restores
// seams this class does not replace.
FakeEnv::FakeEnv(const std::string& program_name) : previous_(Env()) {
    Services& s = Env();
    s.program_name = program_name;
    s.messages = &messages;
    s.files = &files;
    s.colours = &colours;
    s.fonts = &fonts;
    s.printing = &printing;
    s.long_work = &long_work;
    s.clock = &clock;
    s.tick = &tick;
    s.shell = &shell;
    s.folders = &folders;
}

FakeEnv::~FakeEnv() { Env() = previous_; }

RefusedThreadStart::RefusedThreadStart(std::size_t k)
    : scope_([tried = tried_, k] {
          // The lambda holds its own share of the counter. fetch_add returns the old value, so
          // adding 1 counts from 1: with k 2, the second start throws
          // resource_unavailable_try_again, and the refused start is still counted.
          if (tried->fetch_add(1) + 1 == k) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      }) {}

LocalTime ShiftedByMinutes(const LocalTime& time, int minutes) {
    namespace chrono = std::chrono;
    const chrono::sys_days date{chrono::year{time.year} / chrono::month{static_cast<unsigned>(time.month)} /
                                chrono::day{static_cast<unsigned>(time.day)}};
    const chrono::sys_time<chrono::minutes> moved =
        date + chrono::hours{time.hour} + chrono::minutes{time.minute} + chrono::minutes{minutes};
    // floor rounds toward earlier times, so negative shifts land on the previous day: 00:10
    // shifted by -20 gives 23:50 of the day before.
    const chrono::sys_days moved_date = chrono::floor<chrono::days>(moved);
    const chrono::year_month_day ymd{moved_date};
    const chrono::hh_mm_ss<chrono::minutes> clock{moved - moved_date};
    // Starting from a copy keeps the seconds and any other fields unchanged.
    LocalTime shifted = time;
    shifted.year = static_cast<int>(ymd.year());
    shifted.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    shifted.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    shifted.hour = static_cast<int>(clock.hours().count());
    shifted.minute = static_cast<int>(clock.minutes().count());
    return shifted;
}

}  // namespace platform
