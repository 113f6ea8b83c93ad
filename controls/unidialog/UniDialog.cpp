// Folder chooser control: keeps the settings of the folder and open-file dialogs,
// shows them through CommonDialogs and reports the choice through its signals.
#include "controls/unidialog/UniDialog.h"

#include "platform/gui/Twips.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace {

// Open-file dialog flags.
constexpr std::int32_t OfnReadOnly = 0x1;
constexpr std::int32_t OfnOverwritePrompt = 0x2;
constexpr std::int32_t OfnHideReadOnly = 0x4;
constexpr std::int32_t OfnNoChangeDir = 0x8;
constexpr std::int32_t OfnShowHelp = 0x10;
constexpr std::int32_t OfnNoValidate = 0x100;
constexpr std::int32_t OfnAllowMultiSelect = 0x200;
constexpr std::int32_t OfnExtensionDifferent = 0x400;
constexpr std::int32_t OfnPathMustExist = 0x800;
constexpr std::int32_t OfnFileMustExist = 0x1000;
constexpr std::int32_t OfnCreatePrompt = 0x2000;
constexpr std::int32_t OfnShareAware = 0x4000;
constexpr std::int32_t OfnNoReadOnlyReturn = 0x8000;
constexpr std::int32_t OfnExplorer = 0x80000;
constexpr std::int32_t OfnNoDereferenceLinks = 0x100000;
constexpr std::int32_t OfnLongNames = 0x200000;

// Folder dialog flags.
constexpr std::int32_t BifReturnOnlyFsDirs = 0x1;
constexpr std::int32_t BifEditBox = 0x10;
constexpr std::int32_t BifNoNewFolderButton = 0x200;
constexpr std::int32_t BifBrowseIncludeFiles = 0x4000;
constexpr std::int32_t BifShareable = 0x8000;

// Defaults that InitProperties sets and ReadProperties falls back to when the property bag has no
// flag value.
constexpr std::int32_t DefaultFileFlags = 2621444;
constexpr std::int32_t DefaultFolderFlags = 323;

// The control keeps a size of 480 x 480 twips.
const int SizePixels = px(480);

// Dialog results and flag getters use -1 for true and 0 for false.
constexpr std::int16_t Chosen = -1;
constexpr std::int16_t NotChosen = 0;

std::int16_t truthOf(bool value) { return value ? Chosen : NotChosen; }

std::string replaced(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Texts persist as their UTF-16 code units, low byte first.
QByteArray textBytes(const std::string& text)
{
    // For example, "Aé" becomes the bytes 41 00 E9 00.
    QString wide = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QByteArray bytes;
    bytes.reserve(wide.size() * 2);
    for (QChar unit : wide) {
        bytes.append(static_cast<char>(unit.unicode() & 0xFF));
        bytes.append(static_cast<char>(unit.unicode() >> 8));
    }
    return bytes;
}

std::string textOf(const QVariant& stored)
{
    QByteArray bytes = stored.toByteArray();
    QString wide;
    wide.reserve(bytes.size() / 2);
    // Bytes are read in pairs, low byte first; an odd byte left at the end is dropped, and a
    // missing value gives an empty string.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        wide.append(QChar(static_cast<char16_t>(
            static_cast<std::uint8_t>(bytes[i]) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8))));
    }
    QByteArray utf8 = wide.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

UniDialog::UniDialog(CommonDialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
{
    setFixedSize(SizePixels, SizePixels);
}

void UniDialog::InitProperties()
{
    m_fileFlags = DefaultFileFlags;
    setFileFilter("All files (*.*)|*.*|");
    m_fileOpenTitle = "Open file...";
    m_fileSaveTitle = "Save file...";
    m_folderFlags = DefaultFolderFlags;
    m_folderMessage = "Select a file:";
}

void UniDialog::ReadProperties(const QVariantMap& bag)
{
    m_fileFlags = bag.value("FileFlags", DefaultFileFlags).toInt();
    m_folderFlags = bag.value("FolderFlags", DefaultFolderFlags).toInt();
    // Text properties missing from the bag come back empty, not with the InitProperties defaults.
    // The filter is stored as read, without the closing NUL that setFileFilter adds.
    m_fileCustomFilter = textOf(bag.value("FileCustomFilter"));
    m_fileDefaultExtension = textOf(bag.value("FileDefaultExtension"));
    m_fileFilter = textOf(bag.value("FileFilter"));
    m_fileOpenTitle = textOf(bag.value("FileOpenTitle"));
    m_fileSaveTitle = textOf(bag.value("FileSaveTitle"));
    m_folderMessage = textOf(bag.value("FolderMessage"));
}

void UniDialog::WriteProperties(QVariantMap& bag) const
{
    bag.insert("FileFlags", m_fileFlags);
    bag.insert("FolderFlags", m_folderFlags);
    bag.insert("FileCustomFilter", textBytes(m_fileCustomFilter));
    bag.insert("FileDefaultExtension", textBytes(m_fileDefaultExtension));
    bag.insert("FileFilter", textBytes(m_fileFilter));
    bag.insert("FileOpenTitle", textBytes(m_fileOpenTitle));
    bag.insert("FileSaveTitle", textBytes(m_fileSaveTitle));
    bag.insert("FolderMessage", textBytes(m_folderMessage));
}

std::int16_t UniDialog::fileFlag(std::int32_t bit) const { return truthOf((m_fileFlags & bit) != 0); }

std::int16_t UniDialog::folderFlag(std::int32_t bit) const { return truthOf((m_folderFlags & bit) != 0); }

// A truth value counts as true when its low 16 bits are not all clear.
void UniDialog::setFileFlag(std::int32_t bit, std::int32_t value)
{
    // For example, a value of 0x10000 has clear low 16 bits, so it clears the flag.
    m_fileFlags = (value & 0xFFFF) ? (m_fileFlags | bit) : (m_fileFlags & ~bit);
}

void UniDialog::setFolderFlag(std::int32_t bit, std::int32_t value)
{
    m_folderFlags = (value & 0xFFFF) ? (m_folderFlags | bit) : (m_folderFlags & ~bit);
}

std::int16_t UniDialog::AllowInvalidChars() const { return fileFlag(OfnNoValidate); }
void UniDialog::setAllowInvalidChars(std::int32_t value) { setFileFlag(OfnNoValidate, value); }
std::int16_t UniDialog::CreatePrompt() const { return fileFlag(OfnCreatePrompt); }
void UniDialog::setCreatePrompt(std::int32_t value) { setFileFlag(OfnCreatePrompt, value); }
std::int16_t UniDialog::ExplorerStyle() const { return fileFlag(OfnExplorer); }
void UniDialog::setExplorerStyle(std::int32_t value) { setFileFlag(OfnExplorer, value); }
std::int16_t UniDialog::ExtensionDifferent() const { return fileFlag(OfnExtensionDifferent); }
void UniDialog::setExtensionDifferent(std::int32_t value) { setFileFlag(OfnExtensionDifferent, value); }
std::int16_t UniDialog::FileMustExist() const { return fileFlag(OfnFileMustExist); }
void UniDialog::setFileMustExist(std::int32_t value) { setFileFlag(OfnFileMustExist, value); }
std::int16_t UniDialog::HelpButton() const { return fileFlag(OfnShowHelp); }
void UniDialog::setHelpButton(std::int32_t value) { setFileFlag(OfnShowHelp, value); }
std::int16_t UniDialog::HideReadOnly() const { return fileFlag(OfnHideReadOnly); }
void UniDialog::setHideReadOnly(std::int32_t value) { setFileFlag(OfnHideReadOnly, value); }
std::int16_t UniDialog::IgnoreShareErrors() const { return fileFlag(OfnShareAware); }
void UniDialog::setIgnoreShareErrors(std::int32_t value) { setFileFlag(OfnShareAware, value); }
std::int16_t UniDialog::LongFilenames() const { return fileFlag(OfnLongNames); }
void UniDialog::setLongFilenames(std::int32_t value) { setFileFlag(OfnLongNames, value); }
std::int16_t UniDialog::MultiSelect() const { return fileFlag(OfnAllowMultiSelect); }
void UniDialog::setMultiSelect(std::int32_t value) { setFileFlag(OfnAllowMultiSelect, value); }
std::int16_t UniDialog::NoChangeDir() const { return fileFlag(OfnNoChangeDir); }
void UniDialog::setNoChangeDir(std::int32_t value) { setFileFlag(OfnNoChangeDir, value); }
std::int16_t UniDialog::NoDereferenceLinks() const { return fileFlag(OfnNoDereferenceLinks); }
void UniDialog::setNoDereferenceLinks(std::int32_t value) { setFileFlag(OfnNoDereferenceLinks, value); }
std::int16_t UniDialog::NoReadOnlyFiles() const { return fileFlag(OfnNoReadOnlyReturn); }
void UniDialog::setNoReadOnlyFiles(std::int32_t value) { setFileFlag(OfnNoReadOnlyReturn, value); }
std::int16_t UniDialog::PathMustExist() const { return fileFlag(OfnPathMustExist); }
void UniDialog::setPathMustExist(std::int32_t value) { setFileFlag(OfnPathMustExist, value); }
std::int16_t UniDialog::ReadOnly() const { return fileFlag(OfnReadOnly); }
void UniDialog::setReadOnly(std::int32_t value) { setFileFlag(OfnReadOnly, value); }
std::int16_t UniDialog::SavePromptOverwrite() const { return fileFlag(OfnOverwritePrompt); }
void UniDialog::setSavePromptOverwrite(std::int32_t value) { setFileFlag(OfnOverwritePrompt, value); }

std::int16_t UniDialog::FolderFileSystemOnly() const { return folderFlag(BifReturnOnlyFsDirs); }
void UniDialog::setFolderFileSystemOnly(std::int32_t value) { setFolderFlag(BifReturnOnlyFsDirs, value); }
std::int16_t UniDialog::FolderShowEditBox() const { return folderFlag(BifEditBox); }
void UniDialog::setFolderShowEditBox(std::int32_t value) { setFolderFlag(BifEditBox, value); }
std::int16_t UniDialog::FolderShowFiles() const { return folderFlag(BifBrowseIncludeFiles); }
void UniDialog::setFolderShowFiles(std::int32_t value) { setFolderFlag(BifBrowseIncludeFiles, value); }
// The stored bit hides the button, so the getter and setter both invert it.
std::int16_t UniDialog::FolderShowNewButton() const { return truthOf(!(m_folderFlags & BifNoNewFolderButton)); }
void UniDialog::setFolderShowNewButton(std::int32_t value)
{
    setFolderFlag(BifNoNewFolderButton, (value & 0xFFFF) ? 0 : 1);
}
std::int16_t UniDialog::FolderShowShareable() const { return folderFlag(BifShareable); }
void UniDialog::setFolderShowShareable(std::int32_t value) { setFolderFlag(BifShareable, value); }

// Filters are stored with NUL separators and shown with '|', so the getters and setters convert in
// opposite directions.
std::string UniDialog::FileCustomFilter() const { return replaced(m_fileCustomFilter, '\0', '|'); }

void UniDialog::setFileCustomFilter(const std::string& value) { m_fileCustomFilter = replaced(value, '|', '\0'); }

std::string UniDialog::FileFilter() const { return replaced(m_fileFilter, '\0', '|'); }

// The dialog reads the filter up to a NUL that ends its last part.
void UniDialog::setFileFilter(const std::string& value)
{
    // For example, "A|*.a" becomes "A\0*.a\0", while "A|*.a|" already ends in NUL and gains
    // nothing.
    m_fileFilter = replaced(value, '|', '\0');
    if (m_fileFilter.empty() || m_fileFilter.back() != '\0')
        m_fileFilter.push_back('\0');
}

QWidget* UniDialog::ownerWindow() const { return parentWidget() ? parentWidget()->window() : nullptr; }

std::int16_t UniDialog::ShowFolder(const std::string& path)
{
    FolderDialogRequest request;
    request.owner = ownerWindow();
    request.title = m_folderMessage;
    request.flags = static_cast<std::uint32_t>(m_folderFlags);
    // An empty path falls back to the folder chosen last time.
    request.initialFolder = path.empty() ? m_folderPath : path;

    FolderDialogAnswer answer = m_dialogs.showFolderDialog(request);
    switch (answer.outcome) {
    case FolderDialogAnswer::Outcome::Chosen:
        // Only the text up to the first NUL is kept as the chosen folder.
        m_folderPath = answer.path.substr(0, answer.path.find('\0'));
        emit FolderSelect(m_folderPath);
        return Chosen;
    case FolderDialogAnswer::Outcome::NoPath:
        // An item with no file-system path reports FolderCancel with 1, and a plain cancel reports
        // it with 0.
        emit FolderCancel(1);
        return NotChosen;
    case FolderDialogAnswer::Outcome::Cancelled:
        break;
    }
    emit FolderCancel(0);
    return NotChosen;
}

std::int16_t UniDialog::ShowOpen(std::string& fileName)
{
    OpenDialogRequest request;
    request.owner = ownerWindow();
    request.flags = static_cast<std::uint32_t>(m_fileFlags);
    request.title = m_fileOpenTitle;
    request.filter = m_fileFilter;
    request.customFilter = m_fileCustomFilter;
    request.defaultExtension = m_fileDefaultExtension;
    request.initialDirectory = m_fileInitialDirectory;
    request.templateName = m_fileTemplateName;
    request.fileTitle = m_fileTitle;
    request.fileName = fileName;

    OpenDialogAnswer answer = m_dialogs.showOpenDialog(request);
    if (!answer.chosen) {
        emit OpenCancel(static_cast<std::int32_t>(answer.extendedError));
        return NotChosen;
    }

    // The list ends at the first double NUL; an empty list counts as chosen but emits nothing and
    // leaves the file name unchanged.
    std::string listed = answer.buffer.substr(0, answer.buffer.find(std::string(2, '\0')));
    if (listed.empty())
        return Chosen;

    std::vector<std::string> parts = SplitAtNul(listed);
    std::string chosen;
    // One part, or a first part that ends with the second, is taken as a single full path;
    // otherwise the first part is the folder and the rest are names in it.
    if (parts.size() == 1 || endsWith(parts[0], parts[1])) {
        chosen = parts[0];
        emit OpenFile(chosen);
    } else {
        std::string folder = parts[0];
        if (folder.empty() || folder.back() != '\\')
            folder.push_back('\\');
        for (std::size_t i = 1; i < parts.size(); ++i) {
            std::string path = folder + parts[i];
            emit OpenFile(path);
            // Paths are joined with '|'. For example, "C:\a\0x.txt\0y.txt" gives
            // "C:\a\x.txt|C:\a\y.txt" and emits OpenFile twice.
            chosen += (i > 1 ? "|" : "") + path;
        }
    }
    m_fileName = chosen;
    fileName = chosen;
    return Chosen;
}

// These dialogs return 0 at once, without showing anything or emitting a signal.
std::int16_t UniDialog::ShowColor(std::uint32_t&) { return NotChosen; }
std::int16_t UniDialog::ShowFont(std::string&) { return NotChosen; }
std::int16_t UniDialog::ShowHelp() { return NotChosen; }
std::int16_t UniDialog::ShowPrinter() { return NotChosen; }
std::int16_t UniDialog::ShowSave(std::string&) { return NotChosen; }
