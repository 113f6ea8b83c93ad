#pragma once
// What the tree view's node painter is handed: the pictures, the hot-tracking switch, the
// insertion mark and the row height. The control and its window keep it current; the
// painter reads it and knows neither of them.
#include "controls/spare/TreeNodeTable.h"

#include <QColor>

class TreeImageList;

struct TreePaintContext {
    // No pictures when null.
    const TreeImageList* images = nullptr;
    bool trackSelect = false;
    // The node the insertion mark is drawn at, 0 for none, and on which side.
    NodeHandle markNode = 0;
    bool markAfter = false;
    QColor markColour;
    int rowHeight = 0;
};
