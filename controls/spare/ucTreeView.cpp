// Tree view control: the tree window, its styles and colours, and the events its input raises.
#include "controls/spare/ucTreeView.h"

#include "controls/common/FormsInput.h"
#include "controls/common/SystemColors.h"
#include "controls/spare/TreeItemRoles.h"
#include "controls/spare/TreeWindow.h"
#include "controls/spare/mIOIPAOTreeView.h"
#include "platform/gui/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScrollBar>

namespace {

// Design width and height in twips; the constructor converts this with px() for both sides, so the
// control starts out square.
constexpr int DesignSideTwips = 3255;
// Passed to OleColor::SystemColor when Initialize sets the starting back colour.
constexpr std::uint8_t WindowColour = 5;
// Passed to OleColor::SystemColor when Initialize sets the starting fore colour.
constexpr std::uint8_t WindowTextColour = 8;

// Splits an OvColor into its red, green and blue parts with the OleColor helpers, for use in
// palettes and painting.
QColor ColourOf(OvColor rgb)
{
    return QColor(OleColor::RedOf(rgb), OleColor::GreenOf(rgb), OleColor::BlueOf(rgb));
}

// The first of left, right and middle that is held, as a move reports it.
std::int16_t FirstButtonOf(Qt::MouseButtons buttons)
{
    // The order of the tests decides the result when several buttons are held: left and right
    // together give 1, and right with middle gives 2.
    if (buttons.testFlag(Qt::LeftButton))
        return 1;
    if (buttons.testFlag(Qt::RightButton))
        return 2;
    return buttons.testFlag(Qt::MiddleButton) ? 4 : 0;
}

} // namespace

ucTreeView::ucTreeView(QWidget* parent)
    : QWidget(parent)
{
    // The size is only a starting size; resizeEvent later stretches the tree window over whatever
    // size the host sets.
    resize(px(DesignSideTwips), px(DesignSideTwips));
    // Strong focus lets the control take focus, and focusInEvent then passes it on to the tree
    // window.
    setFocusPolicy(Qt::StrongFocus);
}

ucTreeView::~ucTreeView()
{
    // This tears down the tree window and removes the window number from liveTrees, so no drag
    // marker can still resolve to a destroyed control.
    Matikan_Tree();
}

bool ucTreeView::Initialize()
{
    // A second call changes nothing and returns false. m_initialised is never cleared, so
    // Initialize cannot run again after Matikan_Tree either.
    if (m_initialised)
        return false;
    m_initialised = true;
    m_tree = new TreeWindow(*this, this);
    m_tree->setGeometry(rect());
    // If the system colour cannot be translated, the back colour falls back to 0xFFFFFF and the
    // fore colour to 0.
    m_backColor = SystemColors::Translate(OleColor::SystemColor(WindowColour)).value_or(0xFFFFFF);
    m_foreColor = SystemColors::Translate(OleColor::SystemColor(WindowTextColour)).value_or(0);
    m_lineColor = 0x808080;
    m_insertMarkColor = 0;
    // The tree window reads the mark colour from its paint context, so it has to be set there as
    // well as stored.
    m_tree->paintContext().markColour = ColourOf(m_insertMarkColor);
    QFont design(QStringLiteral("Tahoma"));
    design.setPointSizeF(8.25);
    // Indentation is set directly on the tree window, so ItemIndent reads back 19 right away.
    m_tree->setIndentation(19);
    // applyPalette and applyStyle come after the tree window and every colour exist, because both
    // of them dereference m_tree.
    applyPalette();
    applyStyle();
    // setFont works only once m_tree exists, so it cannot run any earlier than this.
    setFont(design);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &ucTreeView::onCurrentChanged);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &ucTreeView::onExpanded);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &ucTreeView::onCollapsed);
    m_tree->show();
    // The number is drawn at random until it is non-zero and not in use by another live tree. Zero
    // is kept for "no tree window", and a clash would let a drag marker name the wrong control.
    do
        m_windowNumber = QRandomGenerator::system()->generate64();
    while (m_windowNumber == 0 || liveTrees().contains(m_windowNumber));
    liveTrees().insert(m_windowNumber, this);
    // The hook is created last, once the tree window is shown and the window number is registered.
    m_hook = std::make_unique<mIOIPAOTreeView>(this, m_tree);
    m_lastPosition = QPoint(-1, -1);
    return true;
}

void ucTreeView::Matikan_Tree()
{
    // Without a tree window there is nothing to tear down, so repeated calls, including the one
    // from the destructor, do nothing.
    if (!m_tree)
        return;
    m_hook.reset();
    // The number leaves the registry first, so that OLEGetDragInfo in other trees stops resolving
    // to this control.
    liveTrees().remove(m_windowNumber);
    m_windowNumber = 0;
    // The signals are disconnected before the delete, so the slots are not called while the tree
    // window is being destroyed.
    m_tree->disconnect(this);
    m_images.reset();
    delete m_tree;
    m_tree = nullptr;
    // Only the handle-to-item map is cleared here; the items themselves were owned by the deleted
    // tree window.
    m_items.clear();
    m_nodes.clear();
}

QHash<std::uint64_t, ucTreeView*>& ucTreeView::liveTrees()
{
    // One map is shared by the whole process: it maps each live control's window number to the
    // control. Initialize adds to it and Matikan_Tree removes from it.
    static QHash<std::uint64_t, ucTreeView*> trees;
    return trees;
}

std::uint64_t ucTreeView::hwnd() const
{
    return m_windowNumber;
}

std::int32_t ucTreeView::BorderStyle() const
{
    // Any frame shape other than NoFrame counts as 1, including frames that setBorderStyle never
    // sets itself.
    return m_tree && m_tree->frameShape() != QFrame::NoFrame ? 1 : 0;
}

void ucTreeView::setBorderStyle(std::int32_t value)
{
    // Values other than 0 and 1 are ignored, and the frame stays as it was.
    if (!m_tree || (value != 0 && value != 1))
        return;
    m_tree->setFrameStyle(value == 1 ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
}

OvColor ucTreeView::BackColor() const { return m_tree ? m_backColor : 0; }
OvColor ucTreeView::ForeColor() const { return m_tree ? m_foreColor : 0; }
OvColor ucTreeView::LineColor() const { return m_tree ? m_lineColor : 0; }
OvColor ucTreeView::InsertMarkColor() const { return m_tree ? m_insertMarkColor : 0; }

void ucTreeView::setBackColor(OvColor value)
{
    // When the colour cannot be translated, or no tree window exists yet, the stored colour stays
    // as it was. The same rule holds for the other colour setters.
    if (const auto rgb = SystemColors::Translate(value); rgb && m_tree) {
        m_backColor = *rgb;
        applyPalette();
    }
}

void ucTreeView::setForeColor(OvColor value)
{
    if (const auto rgb = SystemColors::Translate(value); rgb && m_tree) {
        m_foreColor = *rgb;
        applyPalette();
    }
}

void ucTreeView::setLineColor(OvColor value)
{
    if (const auto rgb = SystemColors::Translate(value); rgb && m_tree) {
        m_lineColor = *rgb;
        applyPalette();
    }
}

void ucTreeView::setInsertMarkColor(OvColor value)
{
    if (const auto rgb = SystemColors::Translate(value); rgb && m_tree) {
        m_insertMarkColor = *rgb;
        m_tree->paintContext().markColour = ColourOf(m_insertMarkColor);
        // Only the viewport is repainted, because the insertion mark takes no part in the palette.
        m_tree->viewport()->update();
    }
}

void ucTreeView::applyPalette()
{
    QPalette palette = m_tree->palette();
    palette.setColor(QPalette::Base, ColourOf(m_backColor));
    // Base and Window are both set so the background looks the same behind rows and in empty
    // space; Text and WindowText are both set for the same reason.
    palette.setColor(QPalette::Window, ColourOf(m_backColor));
    palette.setColor(QPalette::Text, ColourOf(m_foreColor));
    palette.setColor(QPalette::WindowText, ColourOf(m_foreColor));
    const QPalette active = QWidget::palette();
    // With HideSelection, the unfocused selection takes the back and fore colours and so
    // disappears. Without it, the active highlight is copied, so the selection looks the same
    // whether or not the tree has focus.
    if (m_hideSelection) {
        palette.setColor(QPalette::Inactive, QPalette::Highlight, ColourOf(m_backColor));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, ColourOf(m_foreColor));
    } else {
        palette.setColor(QPalette::Inactive, QPalette::Highlight, active.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, active.color(QPalette::Active, QPalette::HighlightedText));
    }
    m_tree->setPalette(palette);
    // The tree window draws its lines itself, using this colour.
    m_tree->lineColor = ColourOf(m_lineColor);
    m_tree->viewport()->update();
}

// A font's pixel height from its size rounded to whole points, as the tree window's font is built.
void ucTreeView::setFont(const QFont& font)
{
    if (!m_tree)
        return;
    // The font given is stored unchanged, so Font() reads back the caller's font and not the one
    // built here.
    m_font = font;
    QFont built = font;
    // The family name is cut to at most 31 characters.
    built.setFamily(font.family().left(31));
    // Example: at 8.25 points, qRound gives 8, and at 96 dpi that is 8 × 96 / 72 ≈ 10.67, which
    // rounds to 11 pixels.
    built.setPixelSize(qRound(qRound(font.pointSizeF()) * logicalDpiY() / 72.0));
    m_tree->setFont(built);
}

std::int32_t ucTreeView::ItemHeight() const { return m_tree ? m_tree->oneRowHeight() : 0; }
std::int32_t ucTreeView::ItemIndent() const { return m_tree ? m_tree->indentation() : 0; }

void ucTreeView::setItemHeight(std::int32_t pixels)
{
    // Zero and negative heights are ignored.
    if (m_tree && pixels > 0)
        m_tree->setRowHeight(pixels);
}

void ucTreeView::setItemIndent(std::int32_t pixels)
{
    // Zero indentation is accepted; negative values are ignored.
    if (m_tree && pixels >= 0)
        m_tree->setIndentation(pixels);
}

// Before the tree window exists a style is not even stored.
void ucTreeView::setStyleFlag(bool& flag, bool value)
{
    if (!m_tree)
        return;
    // The flag is stored first because applyStyle reads every flag again from the members.
    flag = value;
    applyStyle();
}

void ucTreeView::setFullRowSelect(bool value) { setStyleFlag(m_fullRowSelect, value); }
void ucTreeView::setHasButtons(bool value) { setStyleFlag(m_hasButtons, value); }
void ucTreeView::setHasLines(bool value) { setStyleFlag(m_hasLines, value); }
void ucTreeView::setHasRootLines(bool value) { setStyleFlag(m_hasRootLines, value); }
void ucTreeView::setLabelEdit(bool value) { setStyleFlag(m_labelEdit, value); }
void ucTreeView::setSingleExpand(bool value) { setStyleFlag(m_singleExpand, value); }
void ucTreeView::setTrackSelect(bool value) { setStyleFlag(m_trackSelect, value); }

void ucTreeView::setHideSelection(bool value)
{
    if (!m_tree)
        return;
    // This goes through applyPalette and not applyStyle, because hiding the selection is done
    // entirely with the inactive highlight colours.
    m_hideSelection = value;
    applyPalette();
}

void ucTreeView::setCheckBoxes(bool value)
{
    if (!m_tree)
        return;
    m_checkBoxes = value;
    // Turning boxes on resets every node to unchecked. Turning them off sets an empty check-state
    // value, which removes the box altogether.
    for (QTreeWidgetItem* item : std::as_const(m_items))
        item->setData(0, Qt::CheckStateRole, value ? QVariant(Qt::Unchecked) : QVariant());
}

void ucTreeView::applyStyle()
{
    m_tree->drawButtons = m_hasButtons;
    m_tree->drawLines = m_hasLines;
    m_tree->drawRootLines = m_hasRootLines;
    // Root decoration is on when root lines are wanted, or when both buttons and lines are.
    // Buttons alone, or lines alone, leave it off.
    m_tree->setRootIsDecorated(m_hasRootLines || (m_hasButtons && m_hasLines));
    // Labels can be edited by clicking an already selected node or by pressing the edit key; with
    // LabelEdit off, no trigger starts an edit.
    m_tree->setEditTriggers(m_labelEdit ? (QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed)
                                        : QAbstractItemView::NoEditTriggers);
    m_tree->setAllColumnsShowFocus(m_fullRowSelect);
    m_tree->paintContext().trackSelect = m_trackSelect;
    // Hover has to be set on the viewport as well as on the tree window for track selection to
    // follow the pointer.
    m_tree->setAttribute(Qt::WA_Hover, m_trackSelect);
    m_tree->viewport()->setAttribute(Qt::WA_Hover, m_trackSelect);
    // Only drag mode 1 turns dragging on, so the default of -1 leaves it off. Any drop mode other
    // than 0 accepts drops.
    m_tree->setDragEnabled(m_dragMode == 1);
    m_tree->setAcceptDrops(m_dropMode != 0);
    m_tree->viewport()->setAcceptDrops(m_dropMode != 0);
    m_tree->viewport()->update();
}

void ucTreeView::setOLEDragMode(std::int32_t value)
{
    if (!m_tree)
        return;
    m_dragMode = value;
    applyStyle();
}

void ucTreeView::setOLEDropMode(std::int32_t value)
{
    if (!m_tree)
        return;
    m_dropMode = value;
    applyStyle();
}

bool ucTreeView::TranslateAccelerator(const QKeyEvent& event)
{
    if (!m_tree)
        return false;
    // Only navigation keys are claimed, and the event is not acted on here; the caller uses the
    // result to leave these keys to the tree window.
    switch (event.key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

void ucTreeView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_tree)
        return;
    // The tree window always covers the whole control, and Resize is raised only once a tree
    // window exists.
    m_tree->setGeometry(rect());
    emit Resize();
}

void ucTreeView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The control itself shows nothing, so focus is passed straight on to the tree window.
    if (m_tree)
        m_tree->setFocus();
}

std::chrono::milliseconds ucTreeView::now() const
{
    // A clock set with setClock takes the place of the steady clock.
    if (m_clock)
        return m_clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

// --- events from the tree window ---

void ucTreeView::onCurrentChanged()
{
    // When a mouse release has just raised NodeClick, the current-item change that comes with it
    // does not raise NodeClick a second time. The flag is cleared on every change either way.
    if (!m_clickFlag)
        emit NodeClick(SelectedNode());
    m_clickFlag = false;
    emit SelectionChanged();
}

void ucTreeView::treeExpanding(QTreeWidgetItem* item)
{
    // The ExpandedOnce value passed here is the one from before this expansion, because onExpanded
    // sets it only afterwards.
    if (!m_quietExpansion)
        emit BeforeExpand(handleOf(item), item->data(0, TreeItemRole::ExpandedOnce).toBool());
}

void ucTreeView::onExpanded(QTreeWidgetItem* item)
{
    // This is recorded before the quiet check, so expansions made in code also count as "expanded
    // once".
    item->setData(0, TreeItemRole::ExpandedOnce, true);
    if (m_quietExpansion)
        return;
    const NodeHandle node = handleOf(item);
    if (m_singleExpand) {
        QTreeWidgetItem* parent = item->parent() ? item->parent() : m_tree->invisibleRootItem();
        // While siblings are collapsed, the quiet guard keeps them from raising AfterCollapse and
        // keeps the recursion out of this method. The guard restores the earlier flag value when
        // it goes out of scope.
        const QuietExpansion quiet(m_quietExpansion);
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i) != item)
                parent->child(i)->setExpanded(false);
    }
    // The value is always true, because the role was set at the top of this method.
    emit AfterExpand(node, true);
}

void ucTreeView::onCollapsed(QTreeWidgetItem* item)
{
    if (!m_quietExpansion)
        emit AfterCollapse(handleOf(item));
}

void ucTreeView::treeKeyPress(QKeyEvent* event)
{
    // The mask keeps the key code non-negative once it is cast to a 16-bit value.
    emit KeyDown(static_cast<std::int16_t>(FormsInput::KeyCodeOf(*event) & 0x7FFF), FormsInput::ShiftOf(event->modifiers()));
    const auto ascii = FormsInput::KeyAsciiOf(*event);
    if (!ascii)
        return;
    // Space toggles the current node only when check boxes are on. NodeCheck is raised before
    // KeyPress, and KeyPress is still raised for Space.
    if (*ascii == FormsInput::KeySpace && m_checkBoxes) {
        if (QTreeWidgetItem* selected = m_tree->currentItem()) {
            toggleCheck(selected);
            emit NodeCheck(handleOf(selected));
        }
    }
    emit KeyPress(*ascii);
}

void ucTreeView::treeKeyRelease(QKeyEvent* event)
{
    emit KeyUp(static_cast<std::int16_t>(FormsInput::KeyCodeOf(*event) & 0x7FFF), FormsInput::ShiftOf(event->modifiers()));
}

void ucTreeView::treeMousePress(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // MouseDown is raised for every button, but only a left press on a check box toggles the box.
    emit MouseDown(FormsInput::ButtonsOf(event->button()), FormsInput::ShiftOf(event->modifiers()), at.x(), at.y());
    if (event->button() != Qt::LeftButton)
        return;
    const Hit hit = hitAt(at);
    if (hit.item && hit.part == HitPart::CheckBox) {
        toggleCheck(hit.item);
        emit NodeCheck(handleOf(hit.item));
    }
}

// A left or right click on a node's picture or text (anywhere on its row with full-row
// selection) is a click on the node; every release ends with MouseUp and Click.
void ucTreeView::treeMouseRelease(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        const Hit hit = hitAt(at);
        if (hit.item && (hit.part == HitPart::Picture || hit.part == HitPart::Text || m_fullRowSelect)) {
            emit NodeClick(handleOf(hit.item));
            m_clickFlag = true;
        }
    }
    emit MouseUp(FormsInput::ButtonsOf(event->button()), FormsInput::ShiftOf(event->modifiers()), at.x(), at.y());
    emit Click();
}

void ucTreeView::treeMouseMove(QMouseEvent* event)
{
    // The first move after a leave, or after Initialize, raises MouseEnter before anything else.
    if (!m_pointerInside) {
        m_pointerInside = true;
        emit MouseEnter();
    }
    const QPoint at = event->position().toPoint();
    // Moves to the same point are dropped. Because the last position is reset to (-1, -1), the
    // first move after entering is always reported.
    if (at == m_lastPosition)
        return;
    m_lastPosition = at;
    emit MouseMove(FirstButtonOf(event->buttons()), FormsInput::ShiftOf(event->modifiers()), at.x(), at.y());
}

bool ucTreeView::treeMouseDoubleClick(QMouseEvent* event)
{
    const Hit hit = hitAt(event->position().toPoint());
    // A double click on a check box returns true and raises no NodeDblClick. Anywhere else,
    // NodeDblClick is raised with the hit node, or 0 when no node is hit.
    if (hit.item && hit.part == HitPart::CheckBox)
        return true;
    emit NodeDblClick(handleOf(hit.item));
    return false;
}

void ucTreeView::treeMouseLeave()
{
    if (!m_pointerInside)
        return;
    m_pointerInside = false;
    // Resetting the position makes sure the next move after re-entering is reported, even if it
    // lands on the same point.
    m_lastPosition = QPoint(-1, -1);
    emit MouseLeave();
}

bool ucTreeView::treeLabelEditStarting(QTreeWidgetItem* item, std::optional<QPoint> clickedAt)
{
    // An edit started by a click begins only when the click is on the node's text. An edit started
    // without a point, such as from the keyboard, skips this test.
    if (clickedAt && hitAt(*clickedAt).part != HitPart::Text)
        return false;
    bool cancel = false;
    // The handler can set cancel through the reference, and doing so stops the edit.
    emit BeforeLabelEdit(handleOf(item), cancel);
    return !cancel;
}

// The edit's text is taken exactly when neither the user nor the handler cancelled it.
void ucTreeView::treeLabelEditEnded(QTreeWidgetItem* item, const std::optional<QString>& NewText)
{
    const NodeHandle node = handleOf(item);
    // No text means the user cancelled; the handler can also set cancel to true.
    bool cancel = !NewText.has_value();
    QString newString = NewText.value_or(QString());
    emit AfterLabelEdit(node, cancel, newString);
    // The text is applied only if the handle still names this same item once the handlers have
    // run.
    if (!cancel && NewText && liveItem(node) == item)
        item->setText(0, *NewText);
}
