#include "transcript.h"

#include "board/model.h"
#include "chatlink/chat_link.h"
#include "core/user_interface.h"

#include <utility>

const QString Transcript::HostBanner = QStringLiteral("***") + QChar(0x00A0) +
                                       QStringLiteral("Kobi Lask B") + QChar(0x00A1) +
                                       QStringLiteral("ngo Ca") + QChar(0x017D) + QChar(0x008F) +
                                       QStringLiteral("er") + QChar(0x00A0) + QStringLiteral("***");

Transcript::Transcript(Model& model, ChatLink& link, UserInterface& ui, QString workingDirectory)
    : model_(model), link_(link), ui_(ui), workingDirectory_(std::move(workingDirectory)) {}

QString Transcript::callTextFor(int n) {
    return QStringLiteral(" %1 - %2 ").arg(QChar(u"BINGO"[(n - 1) / 15])).arg(n);
}

void Transcript::fillCallText() {
    for (int n = 1; n <= 75; ++n) {
        model_.CallText(n) = callTextFor(n);
    }
}

// TODO(chat link): refresh, host finding, cut and recognition.
void Transcript::RefreshTranscript() {}
void Transcript::FindHost() {}
void Transcript::GetHost_Click() {
    model_.Host.clear();
    FindHost();
    ui_.focusHost();
}
QStringList Transcript::splitLines(const QString&) { return {}; }
QString Transcript::hostFrom(const QStringList&) { return {}; }
QString Transcript::newGameCut(const QString& text) { return text; }
void Transcript::recogniseCalls(const QString&, const QString&, std::array<bool, 76>&) {}
