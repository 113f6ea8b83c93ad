/*
 * Declares a widget that keeps the settings for a folder dialog and an open-file dialog as two
 * 32-bit flag words and a set of strings, and hands them to the CommonDialogs object it was given
 * when a Show method runs. A container calls InitProperties for a new instance or ReadProperties
 * for a stored one, and WriteProperties to save the settings into a QVariantMap. Flags can be
 * reached one at a time through the named accessors or as a whole word through FileFlags and
 * FolderFlags. The Show methods return the outcome, and the signals give containers something to
 * connect to.
 */
#pragma once
// Folder chooser control: keeps the settings of the folder and open-file dialogs,
// shows them through CommonDialogs and reports the choice through its signals.
#include "controls/unidialog/CommonDialogs.h"

#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <string>

class UniDialog : public QWidget {
    Q_OBJECT

public:
    // The dialogs object is held by reference in m_dialogs, so it must outlive this control;
    // parent follows the usual Qt ownership.
    explicit UniDialog(CommonDialogs& dialogs, QWidget* parent = nullptr);

    // Container events: a new instance gets its defaults, a stored one is loaded.
    void InitProperties();
    void ReadProperties(const QVariantMap& bag);
    // This is const, so saving into the bag never changes the control's settings.
    void WriteProperties(QVariantMap& bag) const;

    // Flags of the open-file dialog; gets return -1 or 0, lets take any truth value.
    std::int16_t AllowInvalidChars() const;
    // Example of the width change: setMultiSelect(5) stores a true flag, and MultiSelect() then
    // reads back -1, not 5.
    void setAllowInvalidChars(std::int32_t value);
    std::int16_t CreatePrompt() const;
    void setCreatePrompt(std::int32_t value);
    std::int16_t ExplorerStyle() const;
    void setExplorerStyle(std::int32_t value);
    std::int16_t ExtensionDifferent() const;
    void setExtensionDifferent(std::int32_t value);
    std::int16_t FileMustExist() const;
    void setFileMustExist(std::int32_t value);
    std::int16_t HelpButton() const;
    void setHelpButton(std::int32_t value);
    std::int16_t HideReadOnly() const;
    void setHideReadOnly(std::int32_t value);
    std::int16_t IgnoreShareErrors() const;
    void setIgnoreShareErrors(std::int32_t value);
    std::int16_t LongFilenames() const;
    void setLongFilenames(std::int32_t value);
    std::int16_t MultiSelect() const;
    void setMultiSelect(std::int32_t value);
    std::int16_t NoChangeDir() const;
    void setNoChangeDir(std::int32_t value);
    std::int16_t NoDereferenceLinks() const;
    void setNoDereferenceLinks(std::int32_t value);
    std::int16_t NoReadOnlyFiles() const;
    void setNoReadOnlyFiles(std::int32_t value);
    std::int16_t PathMustExist() const;
    void setPathMustExist(std::int32_t value);
    std::int16_t ReadOnly() const;
    void setReadOnly(std::int32_t value);
    std::int16_t SavePromptOverwrite() const;
    void setSavePromptOverwrite(std::int32_t value);

    // Flags of the folder dialog.
    std::int16_t FolderFileSystemOnly() const;
    // Folder flags follow the same -1 or 0 reading and any-truth-value writing as the file flags
    // above.
    void setFolderFileSystemOnly(std::int32_t value);
    std::int16_t FolderShowEditBox() const;
    void setFolderShowEditBox(std::int32_t value);
    std::int16_t FolderShowFiles() const;
    void setFolderShowFiles(std::int32_t value);
    // True while the dialog's "no new-folder button" flag is clear.
    std::int16_t FolderShowNewButton() const;
    void setFolderShowNewButton(std::int32_t value);
    std::int16_t FolderShowShareable() const;
    void setFolderShowShareable(std::int32_t value);

    // These read and replace the whole stored word directly, with no masking or check of which
    // bits are set.
    std::int32_t FileFlags() const { return m_fileFlags; }
    void setFileFlags(std::int32_t value) { m_fileFlags = value; }
    std::int32_t FolderFlags() const { return m_folderFlags; }
    void setFolderFlags(std::int32_t value) { m_folderFlags = value; }

    // Filters are written with "|" between their parts and kept with NUL characters.
    std::string FileCustomFilter() const;
    // Example: setFileFilter("Text|*.txt") keeps "Text", a NUL, then "*.txt", and FileFilter()
    // gives the bar form back.
    void setFileCustomFilter(const std::string& value);
    std::string FileFilter() const;
    void setFileFilter(const std::string& value);

    // Unlike the filter pair, these accessors store the value exactly as given and return a copy,
    // with no conversion.
    std::string FileDefaultExtension() const { return m_fileDefaultExtension; }
    void setFileDefaultExtension(const std::string& value) { m_fileDefaultExtension = value; }
    std::string FileInitialDirectory() const { return m_fileInitialDirectory; }
    void setFileInitialDirectory(const std::string& value) { m_fileInitialDirectory = value; }
    std::string fileName() const { return m_fileName; }
    void setfileName(const std::string& value) { m_fileName = value; }
    std::string FileOpenTitle() const { return m_fileOpenTitle; }
    void setFileOpenTitle(const std::string& value) { m_fileOpenTitle = value; }
    std::string FileSaveTitle() const { return m_fileSaveTitle; }
    void setFileSaveTitle(const std::string& value) { m_fileSaveTitle = value; }
    std::string FileTemplateName() const { return m_fileTemplateName; }
    void setFileTemplateName(const std::string& value) { m_fileTemplateName = value; }
    std::string FileTitle() const { return m_fileTitle; }
    void setFileTitle(const std::string& value) { m_fileTitle = value; }
    std::string FolderMessage() const { return m_folderMessage; }
    void setFolderMessage(const std::string& value) { m_folderMessage = value; }
    std::string FolderPath() const { return m_folderPath; }
    void setFolderPath(const std::string& value) { m_folderPath = value; }

    // Each returns -1 when the user chose something, else 0.
    std::int16_t ShowFolder(const std::string& path = {});
    // fileName is a non-const reference, so the call can hand a name back to the caller through
    // it.
    std::int16_t ShowOpen(std::string& fileName);
    // The colour, font, help, printer and save dialogs are not offered.
    std::int16_t ShowColor(std::uint32_t& colour);
    std::int16_t ShowFont(std::string& fontName);
    std::int16_t ShowHelp();
    std::int16_t ShowPrinter();
    std::int16_t ShowSave(std::string& fileName);

signals:
    // The cancel signals carry a 32-bit code, while the select signals carry the chosen path or
    // file.
    void FolderCancel(std::int32_t code);
    void FolderSelect(const std::string& path);
    void OpenCancel(std::int32_t errorCode);
    void OpenFile(const std::string& file);
    // Declared for containers that connect them; the save dialog raises neither.
    void SaveCancel();
    void SaveFile();

private:
    QWidget* ownerWindow() const;
    // These take a bit and a value, matching the int16 reads and int32 writes of the public flag
    // accessors.
    std::int16_t fileFlag(std::int32_t bit) const;
    void setFileFlag(std::int32_t bit, std::int32_t value);
    std::int16_t folderFlag(std::int32_t bit) const;
    void setFolderFlag(std::int32_t bit, std::int32_t value);

    // Because this is a reference, the control cannot be pointed at another CommonDialogs after
    // construction.
    CommonDialogs& m_dialogs;
    // Both words are 0 until a container event sets them.
    std::int32_t m_fileFlags = 0;
    std::int32_t m_folderFlags = 0;
    // Kept in the NUL-separated form described at FileCustomFilter.
    std::string m_fileCustomFilter;
    std::string m_fileDefaultExtension;
    std::string m_fileFilter;
    std::string m_fileInitialDirectory;
    std::string m_fileName;
    std::string m_fileOpenTitle;
    std::string m_fileSaveTitle;
    std::string m_fileTemplateName;
    std::string m_fileTitle;
    std::string m_folderMessage;
    std::string m_folderPath;
};
