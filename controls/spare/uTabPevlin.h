#pragma once
// Tab-strip wrapper: a container whose tab strip switches pages of the host's own
// controls. The host places every page's controls inside the wrapper, page k laid out
// (k - 1) strides to the left of the visible place; switching tabs slides every
// contained control sideways so that the chosen page comes into view. Keeps the tab
// titles and saves them with the tab count and the active tab.
//
// Places and strides are in twips (15 to a pixel). The slide applied so far is kept in
// twips and each switch moves the controls by the difference of its pixel positions,
// so rounding never adds up: a page switched away and back sits on its old pixels.
//
// A pick on the strip goes through the hidden relay box txt: the pick writes the tab's
// number there, and only a change of the box's text raises TabClick and switches. The
// box holds the active tab's number, so picking the tab that shows does nothing while
// a pick of any other tab always goes through, also after a switch made in code.
#include "controls/common/PropertyBag.h"
#include "platform/gui/Twips.h"

#include <QStringList>
#include <QWidget>
#include <cstdint>

class QLineEdit;
class QTabBar;

class uTabPevlin : public QWidget {
    Q_OBJECT

public:
    static constexpr int DesignWidthTwips = 4800;
    static constexpr int DesignHeightTwips = 3600;

    // A new instance: one tab with an empty title, the first active.
    explicit uTabPevlin(QWidget* parent = nullptr);

    // Sets the title of tab TabAktif (1-based); another number does nothing.
    void GantiJudul(std::int16_t TabAktif, const QString& Judul);
    // The active tab's title.
    QString JudulTab() const;
    void setJudulTab(const QString& vKop);
    // The active tab (1-based); reading it also has the strip show that tab again.
    std::int16_t AktifTab();
    // Switches to tab vAktif when it lies between 1 and TabCount and is not the active one.
    void setAktifTab(std::int16_t vAktif);
    std::int16_t TabCount() const { return m_tabCount; }
    // Rebuilds the strip with vTabCount tabs, keeping the titles they had; 0 or less does
    // nothing. The active tab is left as it is.
    void setTabCount(std::int16_t vTabCount);

    // The sideways distance between two pages: the parent's width plus 1000 when that
    // exceeds 10000, else 10000.
    std::int32_t strideTwips() const;

    // False when the bag holds a tab count no title list can be made for; the wrapper
    // is then left as it was. A stored active tab beyond the tab count becomes the last
    // tab, one below 1 the first; it is shown when the wrapper is shown.
    bool Load(const PropertyBag& bag);
    bool Save(PropertyBag& bag) const;

    QTabBar* strip() const { return m_strip; }
    QLineEdit* txt() const { return m_txt; }

signals:
    // The user picked another tab, before the pages move.
    void TabClick(std::int16_t tab);
    // A member whose value other code may show changed: "AktifTab" and "JudulTab".
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void RebuildTabs(int count);
    void CopyTitles(int count);
    void SwitchTab(int tab);
    void SlideControls(std::int64_t byTwips);
    void selectStripTab(int tab);
    void onStripChanged(int index);
    void RelayPick(int index);
    void txt_Change(const QString& text);
    void showActiveTabInRelay();

    QTabBar* m_strip;
    QLineEdit* m_txt;
    std::int16_t m_tabCount = 1;
    std::int16_t m_aktifTab = 1;
    // Titles of tabs 1 to TabCount at 0 to TabCount - 1.
    QStringList m_titles;
    QStringList m_savedTitles;
    // The slide applied to the contained controls since they were placed.
    std::int64_t m_slideTwips = 0;
    bool m_stripChangeIsOurs = false;
};
