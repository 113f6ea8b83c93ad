// Fix actions on the detection lists.
#include "engine/fixes/basFix.h"

#include "engine/quarantine/basQuarantine.h"
#include "platform/EventPump.h"
#include "platform/JudgedEntry.h"
#include "platform/RunningFiles.h"

#include <array>
#include <charconv>

namespace basFix {

namespace {

    // Values are compared with the plain numbers of the header, so the order of each enum must
    // stay. Any action other than 0 or 1 only checks rows.
    enum Mode : std::int32_t { ModeAll, ModeChecked, ModeClear, ModeRemoveChecked };
    enum Action : std::int32_t { ActionDelete, ActionQuarantine };
    // Indices of Results.
    enum Code : std::int32_t {
        CodeInvalid,
        CodeDeleted,
        CodeNotFixed,
        CodeQuarantined,
        CodeQuarantinedNotDeleted,
        CodeChanged,
    };

    // A program gets this long to end by itself before it is killed.
    constexpr auto EndGrace = std::chrono::milliseconds(1500);

    // Only when fileGone is set does the detected count drop and a FixFailure count as fixed.
    struct Result {
        const char* status;
        std::int32_t icon;
        bool fileGone;
    };
    // fileGone is set only for the deleted and the quarantined outcomes.
    constexpr std::array<Result, 6> Results
        = { { { "Invalid File !", 3, false }, { "Success !", 1, true }, { "Can't Fix it !", 2, false },
            { "Moved To Qurantine", 1, true }, { "Moved To Qurantine, but Can't Delete Original File", 2, false },
            { "File Changed, Not Fixed !", 2, false } } };

    constexpr std::string_view CountPrefix = ": ";
    constexpr std::string_view CountSuffix = " File[s]";

    // The count the label shows; nullopt for a text of another form.
    std::optional<std::int64_t> shownCount(const std::string& label)
    {
        if (!label.starts_with(CountPrefix) || !label.ends_with(CountSuffix))
            return std::nullopt;
        const std::string_view digits = std::string_view(label).substr(
            CountPrefix.size(), label.size() - CountPrefix.size() - CountSuffix.size());
        std::int64_t count = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        if (error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        return count;
    }

    // ": 3 File[s]" becomes ": 2 File[s]". At 1 the label becomes ": 0 File[s]" and turns black. A
    // label showing 0 or less, or of another form, is left as it is.
    void lowerDetectedCount(ScanWindow& window)
    {
        const auto count = shownCount(window.label(ScanLabel::Detected));
        if (!count || *count - 1 < 0)
            return;
        window.setLabel(
            ScanLabel::Detected, std::string(CountPrefix) + std::to_string(*count - 1) + std::string(CountSuffix));
        if (*count - 1 == 0)
            window.setLabelColour(ScanLabel::Detected, ColourBlack);
    }

    // Asks the pass's single process snapshot which processes run this file identity.
    void endProcessesOfFile(const platform::RunningFiles& running, const platform::FileIdentity& file)
    {
        const auto processes = running.processesRunning(file);
        // A process that outlives the request does not hold the fix back: what becomes of
        // the file itself is what the row reports.
        if (!processes.empty())
            (void)platform::EndProcesses(processes, EndGrace);
    }

    // What became of a row, and why when it was not fixed.
    struct RowOutcome {
        std::int32_t code;
        std::string reason;
    };

    constexpr const char* ChangedReason = "it changed since it was scanned";

    // A file of several names lives on under the others once the judged one is gone.
    std::string otherNamesNote(std::uint64_t otherNames)
    {
        if (otherNames == 0)
            return {};
        return otherNames == 1 ? "1 other name still holds the file"
                               : std::to_string(otherNames) + " other names still hold the file";
    }

    // A failed removal reports the entry's error message as the reason.
    RowOutcome deleteFile(platform::JudgedEntry& entry)
    {
        switch (entry.remove()) {
        case platform::JudgedEntry::Removal::Removed:
            return { CodeDeleted, otherNamesNote(entry.otherNames()) };
        case platform::JudgedEntry::Removal::Changed:
            return { CodeChanged, ChangedReason };
        case platform::JudgedEntry::Removal::Failed:
            break;
        }
        return { CodeNotFixed, "it could not be deleted: " + entry.error().message() };
    }

    // The quarantine's own reason is passed through, except for a move, which only notes other
    // names.
    RowOutcome quarantineFile(
        FixTarget& target, const basQuarantine::QuarantineFolder& quarantine, const platform::JudgedFile& file)
    {
        using Outcome = basQuarantine::QuarantineResult::Outcome;
        auto result = basQuarantine::QuarantineFile(quarantine, file, target.random);
        switch (result.outcome) {
        case Outcome::Moved:
            return { CodeQuarantined, otherNamesNote(result.otherNames) };
        case Outcome::SourceKept:
            return { CodeQuarantinedNotDeleted, std::move(result.reason) };
        case Outcome::SourceChanged:
            return { CodeChanged, std::move(result.reason) };
        case Outcome::Failed:
            break;
        }
        return { CodeNotFixed, std::move(result.reason) };
    }

    // The file of a row whose entry still stands: it is acted on only while it is the file
    // that was judged.
    RowOutcome fixFile(FixTarget& target, const basQuarantine::QuarantineFolder& quarantine,
        const platform::RunningFiles& running, const platform::JudgedFile& file, platform::JudgedEntry& entry,
        platform::JudgedEntry::State state, std::int32_t action)
    {
        // A changed file is reported before any process is ended.
        if (state == platform::JudgedEntry::State::Changed)
            return { CodeChanged, ChangedReason };
        // Gone is handled by FixFiles, so any other state that is not Same is reported as a folder
        // that could not be opened.
        if (state != platform::JudgedEntry::State::Same)
            return { CodeNotFixed, "its folder could not be opened: " + entry.error().message() };
        // Nothing is ended for a file that has nowhere to go.
        if (action == ActionQuarantine && !quarantine.ok())
            return { CodeNotFixed, quarantine.refusal() };
        // Processes are ended only once the file is still the judged one and, for quarantine, the
        // folder is usable.
        endProcessesOfFile(running, file.stamp.identity);
        return action == ActionDelete ? deleteFile(entry) : quarantineFile(target, quarantine, file);
    }

    // Positions count from 1. Removing a row shifts the next one into its place, so the same
    // position is tested again. For rows [a, checked, checked, b], position 2 is removed twice,
    // then b sits there unchecked and the loop moves on.
    void removeCheckedRows(DetectionLists& lists, ResultList list)
    {
        const std::int32_t count = lists.rowCount(list);
        for (std::int32_t position = 1; position <= count && position <= lists.rowCount(list); ++position) {
            while (position <= lists.rowCount(list) && lists.rowChecked(list, position))
                lists.removeRow(list, position);
        }
    }

} // namespace

// Modes 2 and 3 ignore the action and return nothing, and an unknown mode does nothing at all.
std::vector<FixFailure> FixItems(FixTarget& target, std::int32_t mode, ResultList list, std::int32_t action)
{
    if (mode == ModeClear) {
        target.lists.clearList(list);
        return {};
    }
    if (mode == ModeRemoveChecked) {
        removeCheckedRows(target.lists, list);
        return {};
    }
    if (mode != ModeAll && mode != ModeChecked)
        return {};
    const auto items = target.lists.fixItems(list, mode == ModeChecked);
    // The folder is opened once per pass, even for the delete action.
    const basQuarantine::QuarantineFolder quarantine(target.quarantineFolder);
    return FixFiles(target, list, items, mode == ModeAll, action, quarantine);
}

std::vector<FixFailure> FixFiles(FixTarget& target, ResultList list, std::span<const FixItem> items, bool selectEach,
    std::int32_t action, const basQuarantine::QuarantineFolder& quarantine)
{
    std::vector<FixFailure> failures;
    // When not fixing, gone rows are still marked invalid and, in mode 0, the other rows are
    // checked and selected. Their status is left as it was.
    const bool fixing = action == ActionDelete || action == ActionQuarantine;
    // One look at the processes serves the whole pass; it lets events run too.
    std::optional<platform::RunningFiles> running;
    if (fixing && !items.empty())
        running.emplace();
    for (std::size_t index = 0; index < items.size(); ++index) {
        // Events run between files but not before the first. The items are copies, so changes to
        // the list do not reach them.
        if (index > 0)
            platform::PumpEvents();
        const FixItem& item = items[index];
        // A row without a judged file is marked invalid but is not returned as a failure.
        if (!item.file) {
            SetItemResult(target, CodeInvalid, list, item.key, "no scan judged this row");
            continue;
        }
        platform::JudgedEntry entry(*item.file);
        const auto state = entry.check();
        std::optional<RowOutcome> outcome;
        if (state == platform::JudgedEntry::State::Gone) {
            outcome = RowOutcome { CodeInvalid, "it is no longer there" };
        } else {
            if (selectEach)
                target.lists.checkAndSelectRow(list, item.key);
            if (fixing)
                outcome = fixFile(target, quarantine, *running, *item.file, entry, state, action);
        }
        if (!outcome)
            continue;
        SetItemResult(target, outcome->code, list, item.key, outcome->reason);
        // Only a fixing pass returns rows, and only those with a reason. A file deleted while two
        // other names hold it is returned with fixed set to true.
        if (fixing && !outcome->reason.empty())
            failures.push_back(
                { item.file->path, std::move(outcome->reason), Results[static_cast<std::size_t>(outcome->code)].fileGone });
    }
    return failures;
}

// An out-of-range code is ignored. The count drops only when the row still exists and its outcome
// removed the file.
void SetItemResult(FixTarget& target, std::int32_t code, ResultList list, std::uint64_t key, const std::string& reason)
{
    if (code < 0 || code >= static_cast<std::int32_t>(Results.size()))
        return;
    const Result& result = Results[static_cast<std::size_t>(code)];
    if (target.lists.setRowStatus(list, key, result.status, result.icon, reason) && result.fileGone)
        lowerDetectedCount(target.window);
}

} // namespace basFix
