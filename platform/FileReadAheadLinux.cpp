// The read-ahead's thread and the hand-over of the files it prepares.
//
// One thread, started with the first read-ahead and never ended, serves the innermost
// read-ahead of the walk. The files of a read-ahead pass through a ring of slots, one file
// per slot at a time. A slot's state is the index of the file it holds and that file's
// phase, in one word, so that the walk and the thread can each claim a file without a lock:
// whichever claims a pending file first opens it. The thread prepares files at most a ring
// ahead of the walk, and the walk gives each slot back for the file a ring further on.
//
// A file is read no earlier than the walk's own pace would read it: the thread never
// prepares a file that lies past a sub-folder the walk has yet to come back from. A walk
// may stay below one for hours, and the files after it must be judged as they are when it
// reaches them, not as they were when it went down.
//
// The descriptors of prepared files come out of what the walk leaves over: it holds folders
// in the lower half of the process's limit, and needs a few more of its own for the folder
// it lists, the file it judges and the checks' working files. Every read-ahead the walk is
// in shares what is left of the upper half; once that is held, files are opened by the walk
// as they come, as without a read-ahead.
#include "platform/FileReadAhead.h"
#include "platform/PreparedFile.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <sched.h>
#include <thread>
#include <utility>
#include <unistd.h>

namespace platform {

namespace {

    // Files prepared ahead at most, each holding a descriptor and a head buffer.
    constexpr std::uint32_t RingSize = 16;
    // Read-aheads nest as deep as this at most, so that the descriptors they hold stay few.
    constexpr int DeepestNesting = 16;
    // How long the walk spins on a file the thread is opening before it sleeps: about 50 µs.
    constexpr int ReadySpins = 2000;
    constexpr std::size_t SpareBufferLimit = 2 * RingSize;
    // Descriptors the walk may hold at once besides its folders (FileSystemLinux.cpp) and
    // the prepared files.
    constexpr int WalkReserve = 8;

    enum Phase : std::uint32_t { Pending, Claimed, Ready, Settled };
    constexpr std::uint32_t PhaseBits = 2;
    constexpr std::uint32_t MostFiles = std::numeric_limits<std::uint32_t>::max() >> PhaseBits;

    constexpr std::uint32_t stateOf(std::uint32_t index, Phase phase) { return (index << PhaseBits) | phase; }

    // Tells the processor the loop waits on another one.
    inline void relax()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }

    bool severalProcessors()
    {
        static const bool several = [] {
            cpu_set_t set;
            CPU_ZERO(&set);
            return ::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 1;
        }();
        return several;
    }

    // The descriptors prepared files hold, in every folder the walk is in, against those
    // they may hold. One is taken before a file is opened, and given back once the walk
    // took the file or it was closed unused.
    class DescriptorBudget {
    public:
        void allow(int most) { m_most.store(most); }
        bool take()
        {
            if (m_held.fetch_add(1) < m_most.load())
                return true;
            give();
            return false;
        }
        void give() { m_held.fetch_sub(1); }
        bool spent() const { return m_held.load() >= m_most.load(); }

    private:
        std::atomic<int> m_held { 0 };
        std::atomic<int> m_most { 0 };
    };

} // namespace

struct FileReadAhead::Job {
    // stretchEnds holds for each file the index of the first file past the sub-folder that
    // follows it, or the count; filesBeforeFolder is the number of files before the first
    // sub-folder.
    Job(const FolderListing& listing, std::vector<const char*> fileNames, std::vector<std::uint32_t> fileStretchEnds,
        std::uint32_t filesBeforeFolder, DescriptorBudget& budget)
        : folder(listing.folderDescriptor)
        , othersMayChange(listing.othersMayChangeEntries)
        , names(std::move(fileNames))
        , stretchEnds(std::move(fileStretchEnds))
        , count(static_cast<std::uint32_t>(names.size()))
        , limit(std::min(RingSize, filesBeforeFolder))
        , descriptors(budget)
    {
        for (std::uint32_t i = 0; i < RingSize; ++i)
            slots[i].state.store(stateOf(i, Pending), std::memory_order_relaxed);
    }

    struct Slot {
        std::atomic<std::uint32_t> state;
        PreparedFile file;
    };

    const int folder;
    const bool othersMayChange;
    const std::vector<const char*> names;
    const std::vector<std::uint32_t> stretchEnds;
    const std::uint32_t count;
    Slot slots[RingSize];
    Job* outer = nullptr; // the read-ahead of the folder the walk came from

    // The walk's side: the first file it has not settled, and the end of the files the
    // thread may prepare: a ring past the cursor, and not past the next sub-folder.
    std::atomic<std::uint32_t> cursor { 0 };
    std::atomic<std::uint32_t> limit;
    std::atomic<bool> walkWaits { false };
    DescriptorBudget& descriptors;

    // The thread's side: the next file it looks at, and its sleep while it may go no further.
    std::uint32_t next = 0;
    std::atomic<bool> threadSleeps { false };
    std::atomic<std::uint32_t> wakeAt { 0 };
    std::atomic<std::uint32_t> wakeUps { 0 };
    // Set while the walk is in a folder below this one, and when it is done here.
    std::atomic<bool> leave { false };

    bool finished() const { return next >= count; }

    void wakeThread()
    {
        wakeUps.fetch_add(1);
        wakeUps.notify_one();
    }

    // The thread's work: prepares the files a ring ahead of the walk, until told to leave.
    void prepareAhead()
    {
        while (next < count && !leave.load()) {
            if (next >= limit.load() || !descriptors.take()) {
                sleepUntilAllowed();
                continue;
            }
            Slot& slot = slots[next % RingSize];
            auto pending = stateOf(next, Pending);
            if (slot.state.compare_exchange_strong(pending, stateOf(next, Claimed))) {
                prepare(slot.file, names[next]);
                slot.state.store(stateOf(next, Ready));
                if (walkWaits.load())
                    slot.state.notify_all();
            } else {
                descriptors.give();
            }
            ++next;
        }
    }

    // Waking on every file the walk takes would cost a system call each: the thread sleeps
    // until half the ring is free, or the walk is back from the sub-folder and every file
    // up to the next one may be prepared. Out of descriptors, it looks again as the walk
    // takes files, which gives some back.
    void sleepUntilAllowed()
    {
        const auto seen = wakeUps.load();
        wakeAt.store(std::min(next + RingSize / 2, stretchEnds[next]));
        threadSleeps.store(true);
        if ((next >= limit.load() || descriptors.spent()) && !leave.load())
            wakeUps.wait(seen);
        threadSleeps.store(false);
    }

    // With a descriptor taken from the budget, which an open that failed gives back.
    void prepare(PreparedFile& file, const char* name) const
    {
        OpenInFolder(folder, name, othersMayChange, file);
        FileHead& head = file.head;
        head.loaded = 0;
        head.complete = false;
        head.failure.clear();
        if (file.fd < 0) {
            descriptors.give();
            return;
        }
        if (!head.bytes)
            head.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(HeadSize);
        LoadHead(head, file.info.st_size, 1,
            [fd = file.fd](std::int64_t offset, std::span<std::uint8_t> range, std::error_code& error) {
                return ReadFully(fd, offset, range, error);
            });
    }

    // The walk's side: ends the file's turn in its slot and gives the slot to the file a
    // ring further on. False where the walk claimed the file first and must open it itself;
    // else the file as prepared goes into `into`.
    bool settle(std::uint32_t index, std::unique_ptr<std::uint8_t[]>& spare, PreparedFile& into)
    {
        Slot& slot = slots[index % RingSize];
        auto state = stateOf(index, Pending);
        const bool prepared = !slot.state.compare_exchange_strong(state, stateOf(index, Settled));
        if (prepared) {
            if (state == stateOf(index, Claimed))
                waitUntilReady(slot, state, index);
            into = std::move(slot.file);
            slot.file.head.bytes = std::move(spare);
            if (into.fd >= 0)
                descriptors.give();
        }
        slot.state.store(stateOf(index + RingSize, Pending));
        return prepared;
    }

    // The thread is opening the file. Rather than wait, the walk prepares files further on
    // itself, the last the thread would reach, until that one is ready; then it is ready
    // within a few microseconds, sooner than a sleep and a wake-up would take.
    void waitUntilReady(Slot& slot, std::uint32_t claimed, std::uint32_t index)
    {
        while (slot.state.load() == claimed && prepareLastPending(index)) { }
        for (int spin = 0; spin < ReadySpins; ++spin) {
            if (slot.state.load() != claimed)
                return;
            relax();
        }
        walkWaits.store(true);
        while (slot.state.load() == claimed)
            slot.state.wait(claimed);
        walkWaits.store(false);
    }

    // Prepares the last pending file the thread may reach after the index; false when none
    // is left.
    bool prepareLastPending(std::uint32_t index)
    {
        const std::uint32_t end = limit.load(std::memory_order_relaxed);
        for (std::uint32_t later = end; later-- > index + 1;) {
            Slot& slot = slots[later % RingSize];
            auto pending = stateOf(later, Pending);
            if (slot.state.load() != pending)
                continue;
            if (!descriptors.take())
                return false;
            if (slot.state.compare_exchange_strong(pending, stateOf(later, Claimed))) {
                prepare(slot.file, names[later]);
                slot.state.store(stateOf(later, Ready));
                return true;
            }
            descriptors.give();
        }
        return false;
    }

    // The walk has taken the file before the index: no sub-folder lies between it and the
    // files up to its stretch's end.
    void advanceTo(std::uint32_t index)
    {
        cursor.store(index);
        const std::uint32_t allowed = std::min(index + RingSize, stretchEnds[index - 1]);
        limit.store(allowed);
        if (threadSleeps.load() && allowed >= wakeAt.load())
            wakeThread();
    }

    // The walk opens this name of this folder: true with the prepared file in `into`, when
    // the thread had it.
    bool take(const char* name, std::unique_ptr<std::uint8_t[]>& spare, PreparedFile& into)
    {
        const std::uint32_t from = cursor.load(std::memory_order_relaxed);
        const std::uint32_t end = std::min(count, from + RingSize);
        std::uint32_t found = from;
        while (found < end && std::strcmp(names[found], name) != 0)
            ++found;
        if (found == end)
            return false;
        for (std::uint32_t passed = from; passed < found; ++passed)
            letGo(passed, spare);
        const bool prepared = settle(found, spare, into);
        advanceTo(found + 1);
        return prepared;
    }

    // A file the walk will not take: its descriptor is closed, and its buffer serves the
    // next one.
    void letGo(std::uint32_t index, std::unique_ptr<std::uint8_t[]>& spare)
    {
        PreparedFile unused;
        if (!settle(index, spare, unused))
            return;
        if (unused.fd >= 0)
            ::close(unused.fd);
        spare = std::move(unused.head.bytes);
    }

    // Once the thread is out of this job: closes what was prepared and not taken. Each file
    // let go hands its buffer to the next slot, and spare ends with the last of them.
    void letGoOfRest(std::unique_ptr<std::uint8_t[]>& spare)
    {
        const std::uint32_t from = cursor.load();
        for (std::uint32_t index = from; index < std::min(count, from + RingSize); ++index)
            letGo(index, spare);
    }
};

namespace {

    using Job = FileReadAhead::Job;

    class ReadAheadThread {
    public:
        // The one thread, started by the first read-ahead; none where it cannot help or could
        // not be started. Never ended: the process's end ends it, and a forked child that
        // exits has no thread to wait for.
        static ReadAheadThread* get()
        {
            if (!s_pinned && !severalProcessors())
                return nullptr;
            static ReadAheadThread* const thread = start();
            return thread;
        }

        static bool pin(bool pinned) { return std::exchange(s_pinned, pinned); }

        // The thread once the first read-ahead started it; a file opened before then, or
        // outside any walk, does not start it.
        static ReadAheadThread* started() { return s_started; }

        // The walk enters a folder: its read-ahead is served from now on.
        void enter(Job& job)
        {
            for (auto& slot : job.slots) {
                if (m_spareBuffers.empty())
                    break;
                slot.file.head.bytes = std::move(m_spareBuffers.back());
                m_spareBuffers.pop_back();
            }
            const std::lock_guard lock(m_mutex);
            if (m_active) {
                m_active->leave.store(true);
                m_active->wakeThread();
            }
            job.outer = m_active;
            m_active = &job;
            m_walkJob = &job;
            ++m_depth;
            m_work.notify_one();
        }

        // The walk is done with the folder: once the thread is out of its job, the folder
        // it came from is served again.
        void leave(Job& job)
        {
            std::unique_lock lock(m_mutex);
            m_active = job.outer;
            m_walkJob = job.outer;
            --m_depth;
            job.leave.store(true);
            job.wakeThread();
            if (m_active) {
                m_active->leave.store(false);
                m_work.notify_one();
            }
            m_left.wait(lock, [this, &job] { return m_inside != &job; });
            lock.unlock();
            std::unique_ptr<std::uint8_t[]> spare;
            job.letGoOfRest(spare);
            keepSpare(std::move(spare));
            for (auto& slot : job.slots)
                keepSpare(std::move(slot.file.head.bytes));
        }

        Job* walkJob() const { return m_walkJob; }
        bool full() const { return m_depth >= DeepestNesting; }
        DescriptorBudget& descriptors() { return m_descriptors; }

    private:
        ReadAheadThread() = default;

        static ReadAheadThread* start()
        {
            auto* made = new ReadAheadThread;
            try {
                std::thread(&ReadAheadThread::run, made).detach();
            } catch (const std::system_error&) {
                delete made;
                return nullptr;
            }
            s_started = made;
            return made;
        }

        void keepSpare(std::unique_ptr<std::uint8_t[]> buffer)
        {
            if (buffer && m_spareBuffers.size() < SpareBufferLimit)
                m_spareBuffers.push_back(std::move(buffer));
        }

        void run()
        {
            std::unique_lock lock(m_mutex);
            for (;;) {
                m_work.wait(lock, [this] { return m_active && !m_active->finished() && !m_active->leave.load(); });
                Job* job = m_active;
                m_inside = job;
                lock.unlock();
                job->prepareAhead();
                lock.lock();
                m_inside = nullptr;
                m_left.notify_all();
            }
        }

        std::mutex m_mutex;
        std::condition_variable m_work;
        std::condition_variable m_left;
        Job* m_active = nullptr;
        Job* m_inside = nullptr;
        // Read and changed by the walk's thread alone.
        Job* m_walkJob = nullptr;
        int m_depth = 0;
        DescriptorBudget m_descriptors;
        // Head buffers of read-aheads that ended, for the next ones: a walk enters a folder
        // after another.
        std::vector<std::unique_ptr<std::uint8_t[]>> m_spareBuffers;
        static inline ReadAheadThread* s_started = nullptr;
        static inline bool s_pinned = false;
    };

} // namespace

FileReadAhead::FileReadAhead(const FolderListing& listing, const std::function<bool(const FolderEntry&)>& opens)
{
    // Half the limit is for folders; a limit too low to leave prepared files any is read
    // without a read-ahead.
    const int spareDescriptors = listing.heldFolderBound - WalkReserve;
    if (listing.folderDescriptor < 0 || listing.entries.size() < 2 || listing.entries.size() > MostFiles
        || spareDescriptors <= 0)
        return;
    ReadAheadThread* thread = ReadAheadThread::get();
    if (!thread || thread->full())
        return;
    std::vector<const char*> names;
    std::vector<std::uint32_t> stretchEnds;
    names.reserve(listing.entries.size());
    std::optional<std::uint32_t> filesBeforeFolder;
    const auto endStretch = [&] {
        stretchEnds.resize(names.size(), static_cast<std::uint32_t>(names.size()));
        filesBeforeFolder = filesBeforeFolder.value_or(static_cast<std::uint32_t>(names.size()));
    };
    for (const auto& entry : listing.entries) {
        if (entry.isFolder && !entry.isLink)
            endStretch();
        else if (entry.isRegular && opens(entry))
            names.push_back(entry.name.c_str());
    }
    endStretch();
    // A single file has nothing to overlap with.
    if (names.size() < 2)
        return;
    thread->descriptors().allow(spareDescriptors);
    m_job = std::make_unique<Job>(
        listing, std::move(names), std::move(stretchEnds), *filesBeforeFolder, thread->descriptors());
    thread->enter(*m_job);
}

FileReadAhead::~FileReadAhead()
{
    if (!m_job)
        return;
    ReadAheadThread::started()->leave(*m_job);
}

bool SetReadAheadPinned(bool pinned) { return ReadAheadThread::pin(pinned); }

bool TakePreparedFile(int folder, const char* name, std::unique_ptr<std::uint8_t[]>& spare, PreparedFile& into)
{
    ReadAheadThread* thread = ReadAheadThread::started();
    Job* job = thread ? thread->walkJob() : nullptr;
    return job && job->folder == folder && job->take(name, spare, into);
}

} // namespace platform
