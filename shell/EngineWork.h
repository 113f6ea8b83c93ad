#pragma once
// The long work of the engine that is running. The engine's loops (the scan walks, the
// script and icon checks, the process listing, a fix pass, a restore, the quarantine
// listing) let window events run, so a click, a timer, the drive poll or a folder watcher
// is handled inside them, nested. This is what a nested event may do:
//  - anything on the windows' own controls, and set the flags the STOP, SKIP and PAUSE
//    buttons set for a running walk (Program::scan());
//  - add detection rows (the protection's watchers) or remove them (Close): a fix pass
//    works on the rows it took when it started and reports back by key, so a row that
//    is gone simply gets nothing;
//  - switch protection on or off.
// It may not start work that replaces what a running loop holds. A scan or a protection
// pass needs the walk, and Program hands out the walk and the engine's loaded lists only
// against a Walk lease, of which there is one at a time. A fix pass, a restore or a delete
// of quarantine files needs the Fix lease; a scan, which clears and refills the result
// list, is refused while that is out. A command that gets no lease says so, or (the drive
// poll) looks again at its next tick. The process list and the quarantine list are filled
// by loops of their own, each under its Refill: a request to fill one that comes while it
// is being filled is left to that loop, which fills it once more when it has ended.
#include <functional>
#include <optional>

class EngineWork {
public:
    enum class Kind { Walk, Fix };

    // Held while the work runs; the work ends when it goes. Its kind is part of its type,
    // so that what needs a Walk lease cannot be reached with a Fix lease.
    template <Kind> class Lease {
    public:
        Lease(Lease&& other) noexcept
            : m_running(other.m_running)
        {
            other.m_running = nullptr;
        }
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease()
        {
            if (m_running)
                *m_running = false;
        }

    private:
        friend class EngineWork;
        explicit Lease(bool& running)
            : m_running(&running)
        {
            running = true;
        }
        bool* m_running;
    };
    using Walking = Lease<Kind::Walk>;
    using Fixing = Lease<Kind::Fix>;

    // nullopt while work of that kind runs.
    std::optional<Walking> startWalk();
    std::optional<Fixing> startFix();
    bool walking() const { return m_walking; }
    bool fixing() const { return m_fixing; }

    // A list that a loop fills while window events run. Filling it again from inside that
    // loop would mix two fills in one list; the request is noted instead, so that the list
    // shows what there is after whatever made the request (a kill, a restore).
    class Refill {
    public:
        // Runs fill, then again while requests came during the last run; a request during
        // a run returns at once.
        void run(const std::function<void()>& fill);

    private:
        bool m_running = false;
        bool m_requested = false;
    };
    Refill processList;
    Refill quarantineList;

private:
    bool m_walking = false;
    bool m_fixing = false;
};
