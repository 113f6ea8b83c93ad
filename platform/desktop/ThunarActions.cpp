// Putting our action into Thunar's action list and taking it out, text kept as written.
#include "platform/desktop/ThunarActions.h"

#include "platform/desktop/DesktopEntryText.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>

namespace platform::ThunarActions {

namespace {

    // Which of the list's <action> elements (counted from 0) are ours; nothing when the
    // text is no action list.
    std::optional<std::vector<int>> oursIn(const QString& text, const QString& id)
    {
        // The tokens are walked while tracking element depth: the root is depth 1, each <action>
        // depth 2, and its fields depth 3.
        QXmlStreamReader reader(text);
        std::vector<int> ours;
        int depth = 0;
        // The count starts at -1 so the first <action> is 0; rewritten counts the same way.
        int action = -1;
        bool inAction = false;
        bool inId = false;
        QString actionId;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                ++depth;
                // A root other than <actions> means this is no action list.
                if (depth == 1 && reader.name() != u"actions")
                    return std::nullopt;
                if (depth == 2 && reader.name() == u"action") {
                    ++action;
                    inAction = true;
                    actionId.clear();
                }
                // Only a <unique-id> directly inside an action counts; any deeper start element
                // resets inId.
                inId = depth == 3 && inAction && reader.name() == u"unique-id";
            } else if (reader.isCharacters() && inId) {
                // The text may arrive as several character tokens, so they are joined.
                actionId += reader.text();
            } else if (reader.isEndElement()) {
                inId = false;
                if (depth == 2 && inAction) {
                    // Surrounding whitespace is trimmed. Every action with the id is collected, so
                    // duplicates are all removed later.
                    if (actionId.trimmed() == id)
                        ours.push_back(action);
                    inAction = false;
                }
                --depth;
            }
        }
        // A parse error anywhere leaves the whole list unusable, so it is never rewritten.
        if (reader.hasError())
            return std::nullopt;
        return ours;
    }

    void writeAction(QXmlStreamWriter& writer, const FileManagerAction& action)
    {
        // Thunar reads "%%" as one '%' and puts each chosen path, shell-quoted, for %F.
        const std::string command
            = DesktopEntryText::PercentDoubled(DesktopEntryText::ShellWord(action.launcher.string())) + " %F";
        const QString label = QString::fromStdString(action.label);
        writer.writeStartElement(QStringLiteral("action"));
        const auto field = [&writer](const QString& name, const QString& text) {
            writer.writeCharacters(QStringLiteral("\n\t"));
            // A null text gives an empty element; the six kinds of file below use this, each
            // written with no content.
            if (text.isNull())
                writer.writeEmptyElement(name);
            else
                writer.writeTextElement(name, text);
        };
        field(QStringLiteral("icon"), QLatin1String(""));
        field(QStringLiteral("name"), label);
        field(QStringLiteral("submenu"), QLatin1String(""));
        field(QStringLiteral("unique-id"), QString::fromStdString(action.id));
        field(QStringLiteral("command"), QString::fromStdString(command));
        field(QStringLiteral("description"), label);
        field(QStringLiteral("range"), QStringLiteral("*"));
        field(QStringLiteral("patterns"), QStringLiteral("*"));
        for (const char* kind : { "directories", "audio-files", "image-files", "other-files", "text-files", "video-files" })
            field(QString::fromLatin1(kind), QString());
        // The newline before </action> and the one after it keep the next element on its own line.
        writer.writeCharacters(QStringLiteral("\n"));
        writer.writeEndElement();
        writer.writeCharacters(QStringLiteral("\n"));
    }

    // The list token by token without our actions, and with the new one, when given,
    // last in it.
    std::optional<std::string> rewritten(std::string_view list, const std::string& id, const FileManagerAction* added)
    {
        // IsUtf8 also rejects NUL, so a list holding one is refused.
        if (!DesktopEntryText::IsUtf8(list))
            return std::nullopt;
        const QString text = QString::fromUtf8(list.data(), static_cast<qsizetype>(list.size()));
        // The first pass finds the indexes of ours, and the second copies everything else.
        const auto ours = oursIn(text, QString::fromStdString(id));
        if (!ours)
            return std::nullopt;
        QByteArray out;
        QXmlStreamWriter writer(&out);
        QXmlStreamReader reader(text);
        int depth = 0;
        int action = -1;
        // This holds the depth of the skipped element's start tag, or 0 while copying.
        int skipFrom = 0;
        bool dropLineBreak = false;
        while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::Invalid) {
            bool skip = skipFrom != 0;
            if (reader.isStartElement()) {
                ++depth;
                if (!skip && depth == 2 && reader.name() == u"action"
                    && std::find(ours->begin(), ours->end(), ++action) != ours->end()) {
                    skipFrom = depth;
                    skip = true;
                }
            } else if (reader.isEndElement()) {
                // The new action is written just before </actions>, so it comes last. With a
                // user's action 0 and ours at 1, action 1 is dropped and the new one is appended.
                if (depth == 1 && added != nullptr)
                    writeAction(writer, *added);
                // The skipped element's end tag is not written, and the line break after it is
                // marked for dropping.
                if (skipFrom == depth) {
                    skipFrom = 0;
                    dropLineBreak = true;
                    --depth;
                    continue;
                }
                --depth;
            } else if (reader.isCharacters() && dropLineBreak && reader.text().startsWith(u'\n')) {
                // The line break after a removed element goes with it.
                dropLineBreak = false;
                // Only that first newline goes; any indentation after it is kept.
                if (reader.text().size() > 1)
                    writer.writeCharacters(reader.text().mid(1).toString());
                continue;
            }
            // Any other token clears the flag, so only a break right after the removed element is
            // dropped.
            dropLineBreak = false;
            // Everything inside a skipped action, its children's end tags included, is left out.
            if (!skip)
                writer.writeCurrentToken(reader);
            // The writer leaves out the line break after the declaration.
            if (reader.isStartDocument())
                writer.writeCharacters(QStringLiteral("\n"));
        }
        return out.toStdString();
    }

}

bool IsActionList(std::string_view list)
{
    // The id is empty because only whether the text parses as a list matters here.
    return DesktopEntryText::IsUtf8(list)
        && oursIn(QString::fromUtf8(list.data(), static_cast<qsizetype>(list.size())), {}).has_value();
}

std::optional<std::string> WithAction(std::string_view list, const FileManagerAction& action)
{
    return rewritten(list, action.id, &action);
}

std::optional<std::string> WithoutAction(std::string_view list, const std::string& id)
{
    return rewritten(list, id, nullptr);
}

} // namespace platform::ThunarActions
