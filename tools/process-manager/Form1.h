#pragma once
// Form1: an empty window the process manager carries beside its one window; it has no
// controls and nothing ever shows it.
#include <QWidget>

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
};
