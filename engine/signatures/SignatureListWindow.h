#pragma once
// What the signature-list loader needs of the main window: the update page's name
// list and labels, the home page's labels, the hidden count base, and a way to tell
// the user that the list on disk is damaged.
#include <string>
#include <system_error>

// Labels that show the list's size and version.
enum class SignatureLabel {
    lDB, // update page, after "Database Virus"
    Label2, // update page, after "Database Version     :"
    Label14, // home page, after "Database Version"
    Label15, // home page, after "Database List"
};

// What is wrong with the list on disk.
struct ListDamage {
    // The list's path as it was opened.
    std::string path;
    // What is wrong, in words that follow the path: "cannot be opened", "is damaged: ...".
    std::string problem;
    // The error of the system call that failed, when one did.
    std::error_code cause;
    // Its readable signatures were loaded; otherwise the list is empty.
    bool readablePartLoaded = false;

    // The sentence the main window shows.
    std::string message() const
    {
        return "The virus database " + path + " " + problem
            + (readablePartLoaded ? ". Only its readable signatures are loaded."
                                  : ". No checksum signatures are loaded.");
    }
};

class SignatureListWindow {
public:
    virtual ~SignatureListWindow() = default;

    // One row of lvVirLst with the detection name as its text and icon 0.
    virtual void addVirusListRow(const std::string& name) = 0;
    virtual void setLabelCaption(SignatureLabel label, const std::string& caption) = 0;
    // The hidden text box Text1, whose number is added to the count on the home page.
    virtual std::string countBaseText() = 0;
    // The list could not be read or held damaged lines; the shell shows its message in a
    // message box titled "Orvalis Error !".
    virtual void reportDamagedList(const ListDamage& damage) = 0;
};
