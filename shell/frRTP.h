#pragma once
// The protection window: the list of real-time detections. It is loaded with the
// main window's first list set-up and stays loaded, hidden, until the program ends.
#include <QWidget>

class Program;
class ListView;

class frRTP : public QWidget {
    Q_OBJECT
public:
    explicit frRTP(Program& program);

    void Form_Load();
    // The tray menu's "Exit Aplication".
    void mnEA_Click();

    ListView* lvRTP;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Program& m_program;
};
