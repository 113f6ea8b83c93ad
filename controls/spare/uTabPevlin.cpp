// Tab-strip wrapper: the strip, the titles and the sliding of the pages.
#include "controls/spare/uTabPevlin.h"

#include "controls/common/PropertyValues.h"

#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <algorithm>

namespace {

const QString TabCountKey = QStringLiteral("tabcount");
const QString AktifKey = QStringLiteral("aktif");

// Titles are stored one per tab under the tab's 1-based number, such as judul(1) for the first.
QString TitleKey(int tab) { return QStringLiteral("judul(%1)").arg(tab); }

} // namespace

uTabPevlin::uTabPevlin(QWidget* parent)
    : QWidget(parent)
    , m_strip(new QTabBar(this))
    , m_txt(new QLineEdit(this))
{
    m_strip->setObjectName(QStringLiteral("tab1"));
    // The strip draws no base line; paintEvent draws the page frame below it instead.
    m_strip->setDrawBase(false);
    m_strip->setExpanding(false);
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setGeometry(twipsRect(3240, 120, 495, 285));
    m_txt->hide();
    showActiveTabInRelay();
    // A click outside every tab gives -1, which RelayPick ignores.
    connect(m_strip, &QTabBar::tabBarClicked, this, &uTabPevlin::RelayPick);
    // A tab chosen by key arrives only as a change of the current tab.
    connect(m_strip, &QTabBar::currentChanged, this, &uTabPevlin::onStripChanged);
    connect(m_txt, &QLineEdit::textChanged, this, &uTabPevlin::txt_Change);
    resize(px(DesignWidthTwips), px(DesignHeightTwips));
    RebuildTabs(1);
}

void uTabPevlin::RebuildTabs(int count)
{
    // Removing and adding tabs moves the strip's current tab; with the flag set, those moves
    // neither reach the relay box nor switch tabs.
    m_stripChangeIsOurs = true;
    while (m_strip->count() > 0)
        m_strip->removeTab(m_strip->count() - 1);
    m_titles = QStringList(count, QString());
    for (int i = 0; i < count; ++i) {
        // A saved title is kept unless it is empty. Titles A, B, C cut to 2 tabs and grown back to
        // 3 give A, B and an empty third.
        if (i < m_savedTitles.size() && !m_savedTitles[i].isEmpty())
            m_titles[i] = m_savedTitles[i];
        m_strip->addTab(m_titles[i]);
    }
    m_stripChangeIsOurs = false;
    CopyTitles(count);
}

void uTabPevlin::CopyTitles(int count)
{
    // The list is cut or padded with empty titles to exactly count entries.
    m_savedTitles = m_titles.mid(0, count);
    while (m_savedTitles.size() < count)
        m_savedTitles.append(QString());
}

void uTabPevlin::GantiJudul(std::int16_t TabAktif, const QString& Judul)
{
    // m_titles was sized to TabCount by the last rebuild, so this range keeps the index inside it.
    if (TabAktif < 1 || TabAktif > m_tabCount)
        return;
    m_strip->setTabText(TabAktif - 1, Judul);
    m_titles[TabAktif - 1] = Judul;
    CopyTitles(m_tabCount);
}

QString uTabPevlin::JudulTab() const
{
    return m_strip->tabText(m_aktifTab - 1);
}

void uTabPevlin::setJudulTab(const QString& vKop)
{
    GantiJudul(m_aktifTab, vKop);
}

std::int16_t uTabPevlin::AktifTab()
{
    selectStripTab(m_aktifTab);
    return m_aktifTab;
}

void uTabPevlin::setAktifTab(std::int16_t vAktif)
{
    if (vAktif >= 1 && vAktif <= m_tabCount)
        SwitchTab(vAktif);
}

void uTabPevlin::setTabCount(std::int16_t vTabCount)
{
    if (vTabCount <= 0)
        return;
    m_tabCount = vTabCount;
    RebuildTabs(vTabCount);
}

std::int32_t uTabPevlin::strideTwips() const
{
    const std::int32_t parentWidth = parentWidget() ? parentWidget()->width() * TwipsPerPixel : 0;
    // Example: a parent 800 pixels wide is 12000 twips and gives 13000; one 500 pixels wide gives
    // 7500, under the floor, so the result is 10000.
    return parentWidth > 10000 ? parentWidth + 1000 : 10000;
}

void uTabPevlin::SwitchTab(int tab)
{
    // Picking the active tab again raises no notices and moves nothing.
    if (tab == m_aktifTab)
        return;
    const int previous = m_aktifTab;
    m_aktifTab = static_cast<std::int16_t>(tab);
    showActiveTabInRelay();
    selectStripTab(tab);
    emit propertyChanged(QStringLiteral("AktifTab"));
    emit propertyChanged(QStringLiteral("JudulTab"));
    // From tab 1 to 3 with a stride of 10000, every control slides 20000 twips right, which brings
    // page 3, laid out two strides left, into view.
    SlideControls(static_cast<std::int64_t>(tab - previous) * strideTwips());
}

void uTabPevlin::SlideControls(std::int64_t byTwips)
{
    const int shift = px(m_slideTwips + byTwips) - px(m_slideTwips);
    m_slideTwips += byTwips;
    for (QObject* child : children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // The strip and the relay box stay where they are; every other child widget slides.
        if (control && control != m_strip && control != m_txt)
            control->move(control->x() + shift, control->y());
    }
}

void uTabPevlin::selectStripTab(int tab)
{
    m_stripChangeIsOurs = true;
    m_strip->setCurrentIndex(tab - 1);
    m_stripChangeIsOurs = false;
}

// A pick by key changes the strip's tab without a click.
void uTabPevlin::onStripChanged(int index)
{
    if (!m_stripChangeIsOurs)
        RelayPick(index);
}

void uTabPevlin::RelayPick(int index)
{
    if (index >= 0)
        m_txt->setText(QString::number(index + 1));
}

void uTabPevlin::txt_Change(const QString& text)
{
    bool isNumber = false;
    const std::int16_t tab = text.toShort(&isNumber);
    if (!isNumber)
        return;
    // TabClick is raised for any number the box takes, also one outside the tab range, which then
    // switches nothing.
    emit TabClick(tab);
    if (tab >= 1 && tab <= m_tabCount)
        SwitchTab(tab);
}

// Written without a change notice: the box follows the active tab, it does not pick it.
void uTabPevlin::showActiveTabInRelay()
{
    const QSignalBlocker quiet(m_txt);
    m_txt->setText(QString::number(m_aktifTab));
}

bool uTabPevlin::Load(const PropertyBag& bag)
{
    // An absent value counts as 1.
    const auto count = PropertyValues::ToInt16(bag.readProperty(TabCountKey, QVariant(1)));
    const auto aktif = PropertyValues::ToInt16(bag.readProperty(AktifKey, QVariant(1)));
    // A count of 0 passes and leaves the strip with no tabs.
    if (!count || *count < 0 || !aktif)
        return false;
    QStringList saved;
    for (int i = 1; i <= *count; ++i)
        saved.append(PropertyValues::ToText(bag.readProperty(TitleKey(i), QString())).value_or(QString()));
    m_tabCount = *count;
    // Example: with 3 tabs a stored 5 becomes 3 and 0 becomes 1; with 0 tabs the stored value is
    // kept.
    m_aktifTab = m_tabCount > 0 ? std::clamp<std::int16_t>(*aktif, 1, m_tabCount) : *aktif;
    showActiveTabInRelay();
    // This is set before the rebuild, which takes its titles from this list.
    m_savedTitles = saved;
    RebuildTabs(m_tabCount);
    return true;
}

bool uTabPevlin::Save(PropertyBag& bag) const
{
    // Each write is made before being joined to the result, so one failure stops no later write;
    // true only when every write succeeded.
    bool written = bag.writeProperty(TabCountKey, QVariant(m_tabCount), QVariant(1));
    written = bag.writeProperty(AktifKey, QVariant(m_aktifTab), QVariant(1)) && written;
    for (int i = 1; i <= m_tabCount; ++i)
        written = bag.writeProperty(TitleKey(i), m_titles.value(i - 1), QString()) && written;
    return written;
}

void uTabPevlin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_strip->setGeometry(0, 0, width(), m_strip->sizeHint().height());
}

void uTabPevlin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The rebuild does not select the active tab on the strip, so it is selected again here.
    selectStripTab(m_aktifTab);
}

// The page frame under the tabs, as the strip of a tab widget draws it.
void uTabPevlin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame starts one pixel above the strip's bottom so that it joins the tabs.
    frame.rect = rect().adjusted(0, m_strip->height() - 1, 0, 0);
    frame.tabBarSize = m_strip->size();
    frame.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}
