#pragma once

#include <QString>
#include <QStringList>
#include <array>

class ChatLink;
class Model;
class UserInterface;

// Reading the chat: splitting it into lines, finding the host, the call texts of the 75 numbers,
// the cut at the last new game and the recognition of the host's calls.
class Transcript {
public:
    static const QString kHostBanner;

    Transcript(Model& model, ChatLink& link, UserInterface& ui, QString dataFolder);

    // ' B - 7 ' for 7: a space, the letter, " - ", the number and a closing space.
    static QString callTextFor(int n);
    void fillCallTexts();

    void refreshTranscript();
    void findHost();
    void refreshHostName();

    // The non-blank lines of a chat text: lines end at CR (a LF right after it is skipped, a lone
    // LF stays in the line); lines of spaces only are dropped, others kept as they are.
    static QStringList splitLines(const QString& chatText);
    // The host named by the last host line, or a null string when there is none.
    static QString hostFrom(const QStringList& lines);
    // What follows the last "STARTING NEW GAME" in any case; the text itself without one.
    static QString newGameCut(const QString& text);
    // Flags every number n whose call, "host: " and the call text, stands in the text.
    static void recogniseCalls(const QString& text, const QString& host,
                               std::array<bool, 76>& called);

private:
    // Rewrites "temp.tmp" in the data folder with the chat text; failures are not reported.
    void writeScratchFile() const;

    Model& model_;
    ChatLink& link_;
    UserInterface& ui_;
    QString dataFolder_;
};
