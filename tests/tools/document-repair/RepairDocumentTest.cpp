// The repair on files: where the signature lies against the chunks of the search, what
// the output holds, and that a link at the output's name is refused, never written through.
#include "tools/document-repair/RepairDocument.h"
#include "platform/ScopedFileHandle.h"
#include "platform/StagedFile.h"
#include "tests/support/SandboxDrive.h"

#include <QProcess>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using RepairDocument::Outcome;

namespace {

const std::string Sig(reinterpret_cast<const char*>(RepairDocument::Signature.data()), RepairDocument::Signature.size());

// A repeating lowercase alphabet, "abc…", whose length alone is chosen; the cases treat it as
// holding no signature.
std::string Junk(std::size_t length)
{
    std::string junk;
    for (std::size_t i = 0; i < length; ++i)
        junk.push_back(static_cast<char>('a' + i % 26));
    return junk;
}

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

} // namespace

TEST(RepairDocument, SignatureAnywhereAgainstTheChunksIsFoundAtItsFirstOccurrence)
{
    constexpr std::size_t Chunk = 16;
    struct Case {
        const char* what;
        std::string input;
        // For example, Junk(3) + Sig gives a cut of 3, so the output should be the input without
        // its first three bytes.
        std::optional<std::size_t> cut; // where the output begins; none: not a document
    };
    // With 16-byte chunks and an 8-byte signature: 12 puts the signature over bytes 12 to 19,
    // across the boundary at 16. Chunk * 3 - 8 = 40 ends it exactly at byte 48. 13 + 5 + 30 = 48
    // places a partial prefix across the boundary at 16, which must not count.
    const Case cases[] = {
        { "at the first byte", Sig + "body", 0 },
        { "inside the first chunk", Junk(3) + Sig + "body", 3 },
        { "across two chunks", Junk(12) + Sig + Junk(40), 12 },
        { "ending the last chunk", Junk(Chunk * 3 - Sig.size()) + Sig, Chunk * 3 - Sig.size() },
        { "twice: the first one", Junk(20) + Sig + "first" + Sig + "second", 20 },
        { "a prefix across a chunk, the whole later", Junk(13) + Sig.substr(0, 5) + Junk(30) + Sig + "x", 48 },
        { "shorter than the signature", Sig.substr(0, 7), std::nullopt },
        { "empty", "", std::nullopt },
        { "no signature", Junk(100), std::nullopt },
    };
    for (const auto& c : cases) {
        // A fresh sandbox per case, so an output left by one case cannot make the next case's
        // exists check pass.
        ovtest::SandboxDrive sandbox;
        const std::string path = sandbox.write("doc.doc", c.input);
        const auto result = RepairDocument::Repair(path, Chunk);
        // C: maps onto the sandbox folder, so "C:\doc.doc" + "_repaired_.doc" lands here.
        const auto output = sandbox.folder().path() / "doc.doc_repaired_.doc";
        if (c.cut) {
            EXPECT_EQ(result.outcome, Outcome::Repaired) << c.what;
            EXPECT_EQ(result.outputPath, path + "_repaired_.doc") << c.what;
            EXPECT_EQ(ReadAll(output), c.input.substr(*c.cut)) << c.what;
        } else {
            EXPECT_EQ(result.outcome, Outcome::NotADocument) << c.what;
            EXPECT_FALSE(std::filesystem::exists(output)) << c.what;
        }
    }
}

TEST(RepairDocument, TheSignatureIsFoundAtEveryStartOffsetOverThreeChunks)
{
    constexpr std::size_t Chunk = 16;
    ovtest::SandboxDrive sandbox;
    // All 49 offsets from 0 to 48 inclusive. Rewriting doc.doc truncates it, so each pass searches
    // only its own content.
    for (std::size_t at = 0; at <= 3 * Chunk; ++at) {
        const std::string path = sandbox.write("doc.doc", Junk(at) + Sig + Junk(5));
        const platform::ScopedFileHandle file(
            platform::OpenFileHandle(path, platform::AccessRead, platform::FileDisposition::OpenExisting, 0));
        ASSERT_TRUE(file);
        const auto found = RepairDocument::FindSignature(file.get(), Chunk);
        EXPECT_FALSE(found.error);
        // The offset is of the first signature byte, so Junk(at) puts it exactly at at.
        EXPECT_EQ(found.offset, std::optional<std::int64_t>(static_cast<std::int64_t>(at))) << "at " << at;
    }
}

TEST(RepairDocument, CompoundFileFromADesktopToolComesBackWholeAndOpens)
{
    ovtest::SandboxDrive sandbox;
    const auto folder = sandbox.folder().path();
    sandbox.write("stream.txt", "the stream's text\n");
    QProcess create;
    // The gsf tool writes a real compound file holding stream.txt, made independently of the code
    // under test.
    create.start(QStringLiteral("gsf"),
        { QStringLiteral("createole"), QString::fromStdString((folder / "made.ole").string()),
            QString::fromStdString((folder / "stream.txt").string()) });
    ASSERT_TRUE(create.waitForFinished(30000)) << "gsf (libgsf-bin) is needed";
    ASSERT_EQ(create.exitCode(), 0);
    const std::string document = ReadAll(folder / "made.ole");
    // The made file must itself begin with the signature, or the later checks would test nothing.
    ASSERT_EQ(document.substr(0, 8), Sig);

    // 512 bytes of junk before the document. Repair's default chunk size is used here, not 16.
    const std::string path = sandbox.write("damaged.doc", Junk(512) + document);
    ASSERT_EQ(RepairDocument::Repair(path).outcome, Outcome::Repaired);
    const auto output = folder / "damaged.doc_repaired_.doc";
    EXPECT_EQ(ReadAll(output), document);

    QProcess list;
    list.start(QStringLiteral("gsf"), { QStringLiteral("list"), QString::fromStdString(output.string()) });
    ASSERT_TRUE(list.waitForFinished(30000));
    EXPECT_EQ(list.exitCode(), 0);
    // The cut output still opens as a compound file and lists its stream, not just matching bytes.
    EXPECT_TRUE(list.readAllStandardOutput().contains("stream.txt"));
}

TEST(RepairDocument, EarlierOutputIsReplacedWholeAndALinkThereIsRefused)
{
    ovtest::SandboxDrive sandbox;
    const auto folder = sandbox.folder().path();
    const std::string path = sandbox.write("a.doc", Junk(10) + Sig + "new");

    // An older output of 500 bytes, longer than the new one, so any leftover tail would show.
    sandbox.write("a.doc_repaired_.doc", std::string(500, 'o'));
    ASSERT_EQ(RepairDocument::Repair(path).outcome, Outcome::Repaired);
    // Exactly the new 11 bytes: the old file was replaced, not overwritten in place.
    EXPECT_EQ(ReadAll(folder / "a.doc_repaired_.doc"), Sig + "new");

    std::filesystem::remove(folder / "a.doc_repaired_.doc");
    sandbox.write("victim.txt", "keep me");
    // The output name now is a symbolic link to another file in the sandbox.
    std::filesystem::create_symlink(folder / "victim.txt", folder / "a.doc_repaired_.doc");
    const auto refused = RepairDocument::Repair(path);
    EXPECT_EQ(refused.outcome, Outcome::WriteFailed);
    // The refusal reason is reported, the link itself stays, and the file it points at keeps its
    // content.
    EXPECT_EQ(refused.error, make_error_code(platform::PlaceRefusal::Link));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "a.doc_repaired_.doc"));
    EXPECT_EQ(ReadAll(folder / "victim.txt"), "keep me");
}

TEST(RepairDocument, AFolderThatCannotBeFlushedIsAFailedWriteWithItsReason)
{
    ovtest::SandboxDrive sandbox;
    const std::string path = sandbox.write("a.doc", Junk(10) + Sig + "new");
    // Every directory sync now fails with an I/O error. The setter returns the fault it replaced.
    const auto previous = platform::SetSyncFault([] { return std::make_error_code(std::errc::io_error); });
    const auto result = RepairDocument::Repair(path);
    // Put back before the checks, so a failed expectation cannot leave the fault set for later
    // tests.
    platform::SetSyncFault(previous);
    EXPECT_EQ(result.outcome, Outcome::WriteFailed);
    EXPECT_EQ(result.error, std::errc::io_error);
}
