// The empty window keeps only the name its caption shows.
#include "tools/process-manager/Form1.h"

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
}
