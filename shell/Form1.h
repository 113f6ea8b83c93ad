#pragma once
// The invisible window that takes over when the main window closes: it ends a
// command-line instance and otherwise keeps the program alive, hidden.
#include <QWidget>

class Program;

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Program& program);

    void Form_Load();

private:
    Program& m_program;
};
