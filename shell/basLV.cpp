// List set-up and row writers.
#include "shell/basLV.h"

#include "platform/gui/AnsiText.h"
#include "shell/ListView.h"
#include "shell/Program.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"

#include <QLabel>
#include <array>

namespace basLV {

namespace {

    constexpr Qt::Alignment Left = Qt::AlignLeft;
    constexpr Qt::Alignment Centre = Qt::AlignHCenter;
    constexpr Qt::Alignment Right = Qt::AlignRight;

    // Each column is its caption, width and alignment; the main and protection detection lists
    // share this layout, so their rows carry the same four texts.
    constexpr std::array<ListColumn, 4> DetectionColumns = { { { "Virus Name", 2200, Centre },
        { "Virus Path", 5000, Left }, { "Size [B]", 1300, Right }, { "Virus Status", 3200, Left } } };
    constexpr std::array<ListColumn, 3> QuarantineColumns
        = { { { "File Name", 2200, Centre }, { "File old Path", 5000, Left }, { "Quar Path", 5000, Left } } };
    constexpr std::array<ListColumn, 1> SignatureColumns = { { { "Virus Name", 2200, Centre } } };
    constexpr std::array<ListColumn, 5> ProcessColumns = { { { "Process Name", 2200, Centre }, { "PID", 1000, Left },
        { "Process Path", 5000, Left }, { "Size[Kb]", 1300, Centre }, { "Status", 1500, Left } } };
    constexpr std::array<ListColumn, 2> DriveColumns = { { { "Drive Name", 3000, Centre }, { "Status", 3500, Left } } };

    constexpr int ScrollStep = 25;

    // The image list is renewed last, so icons added afterwards are numbered from 0 again.
    void setUp(ListView& list, std::span<const ListColumn> columns, bool multiSelect, bool checkBoxes)
    {
        list.setColumns(columns);
        list.setMultiSelect(multiSelect);
        list.setCheckBoxes(checkBoxes);
        list.newImageList();
    }

    // Each icon is the top-left 16 x 16 of the picture's surface.
    void addIcons(ListView& list, std::initializer_list<const QLabel*> pictures)
    {
        for (const QLabel* picture : pictures)
            list.addImage(picture->pixmap().copy(0, 0, 16, 16));
    }

    // The bytes are read as UTF-8.
    QString utf8(const std::string& text) { return QString::fromStdString(text); }

    QTreeWidgetItem* addRow(ListView& list, const QStringList& texts, std::int32_t icon, std::int32_t threshold)
    {
        QTreeWidgetItem* row = list.addRow(texts, icon);
        // The count is taken after the row is added: with a threshold of 10, the 11th row and each
        // later one scroll the list.
        if (list.topLevelItemCount() > threshold)
            list.scrollDownPixels(ScrollStep);
        return row;
    }

}

void SetupListViews(Program& program)
{
    frMain& main = program.mainWindow();
    // Detection rows get check boxes with single selection; the process list allows several rows,
    // and the drive list both several rows and check boxes.
    setUp(*main.lvMal, DetectionColumns, false, true);
    setUp(*main.lvQuar, QuarantineColumns, false, false);
    setUp(*main.lvVirLst, SignatureColumns, false, false);
    main.lvVirLst->setKeptSorted(true);
    setUp(*main.lvProcess, ProcessColumns, true, false);
    setUp(*main.lvHarbex, DriveColumns, true, true);
    ListView& protection = *program.protectionWindow().lvRTP;
    setUp(protection, DetectionColumns, false, true);
    // The protection list keeps its rows in the order they were added.
    protection.setSortOnColumnClick(false);
    // Icons come after every setUp, since each setUp renews its list's images.
    LoadListIcons(program);
}

void LoadListIcons(Program& program)
{
    frMain& main = program.mainWindow();
    const auto& pic = main.pic;
    // pic[0] to pic[3] become images 0 to 3 in both detection lists; a detection row's icon
    // argument picks among them.
    addIcons(*main.lvMal, { pic[0], pic[1], pic[2], pic[3] });
    addIcons(*program.protectionWindow().lvRTP, { pic[0], pic[1], pic[2], pic[3] });
    addIcons(*main.lvQuar, { pic[4] });
    addIcons(*main.lvVirLst, { pic[0] });
    // The drive list gets two images, 0 for pic[5] and 1 for pic[6].
    addIcons(*main.lvHarbex, { pic[5], pic[6] });
}

QTreeWidgetItem* AddDetectionRow(ListView& list, const std::string& name, const std::string& path,
    const std::string& size, const std::string& status, std::int32_t icon, std::int32_t threshold)
{
    // Detection names are the signature list's bytes; paths are UTF-8 like every path.
    return addRow(list, { platform::FromAnsi(name), utf8(path), utf8(size), utf8(status) }, icon, threshold);
}

void AddQuarantineRow(ListView& list, const std::string& name, const std::string& formerPath,
    const std::string& quarantinePath, const std::string& refusal, std::int32_t icon, std::int32_t threshold)
{
    // The shown texts are decoded as UTF-8; the raw bytes are stored below for the commands.
    QTreeWidgetItem* row = addRow(list, { utf8(name), utf8(formerPath), utf8(quarantinePath) }, icon, threshold);
    // A name that is no UTF-8 shows altered; the commands take the bytes themselves.
    int column = 0;
    for (const std::string* bytes : { &name, &formerPath, &quarantinePath }) {
        // Every column keeps its own text's bytes and shows the refusal as its tool tip.
        row->setData(column, QuarantineBytesRole, QByteArray::fromStdString(*bytes));
        row->setToolTip(column++, utf8(refusal));
    }
    // The refusal is stored once, on column 0 only; an empty text means the file can be restored.
    row->setData(0, QuarantineRefusalRole, utf8(refusal));
}

} // namespace basLV
