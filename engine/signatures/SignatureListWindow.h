#pragma once
// What the signature-list loader needs of the main window: the update page's name
// list and labels, the home page's labels, the hidden count base, and a way to tell
// the user that the list on disk is damaged.
#include <string>

// Labels that show the list's size and version.
enum class SignatureLabel {
    lDB, // update page, after "Database Virus"
    Label2, // update page, after "Database Version     :"
    Label14, // home page, after "Database Version"
    Label15, // home page, after "Database List"
};

class SignatureListWindow {
public:
    virtual ~SignatureListWindow() = default;

    // One row of lvVirLst with the detection name as its text and icon 0.
    virtual void addVirusListRow(const std::string& name) = 0;
    virtual void setLabelCaption(SignatureLabel label, const std::string& caption) = 0;
    // The hidden text box Text1, whose number is added to the count on the home page.
    virtual std::string countBaseText() = 0;
    // The list could not be read or held damaged lines; the shell shows the text in a
    // message box titled "Orvalis Error !".
    virtual void reportDamagedList(const std::string& message) = 0;
};
