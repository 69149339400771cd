// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_column.h"

#include "caption_button.h"
#include "core/text.h"
#include "evaluation/game_rules.h"
#include "game_box.h"
#include "placement.h"
#include "play/captions.h"
#include "play/game_state.h"
#include "play/view_actions.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace {
// Leaves out line breaks and other control characters as they are typed or pasted: a name pasted
// with its line end would otherwise carry it into the window title and the settings file.
class NoControlCharacters : public QValidator {
public:
    using QValidator::QValidator;
    // Never rejects: control characters are removed and the text is always Acceptable. The cursor
    // keeps its place among the kept characters. For example, "ab\ncd" with the cursor at 3, after
    // the line feed, becomes "abcd" with the cursor at 2, the count kept before it.
    State validate(QString& input, int& position) const override {
        const QString kept = withoutControlCharacters(input);
        if (kept.size() != input.size()) {
            const QStringView beforeCursor =
                QStringView(input).first(std::clamp<qsizetype>(position, 0, input.size()));
            position = static_cast<int>(withoutControlCharacters(beforeCursor).size());
            input = kept;
        }
        return Acceptable;
    }
};

// An editable box also picks the item whose text the player typed, at Return or when the focus
// leaves, and a pick runs the jackpot preview: inside a focus change, or for a text never chosen
// from the list. Typed text that never counts as finished keeps that from happening; typing
// itself is not hindered.
class TypingNeverPicks final : public QValidator {
public:
    using QValidator::QValidator;
    // Every text, the empty one included, counts as Intermediate; choosing from the list still
    // works through activated.
    State validate(QString&, int&) const override { return Intermediate; }
};

// The game lists, filled once: the box shows the game's choice, not the first item.
void fillGameList(QComboBox* box, const QStringList& items) {
    // Signals are blocked, so filling the list and clearing the shown text report no game change.
    // The empty edit text removes the first item that addItems would otherwise show.
    const QSignalBlocker blocker(box);
    box->addItems(items);
    box->setEditText(QString());
}

// Signals are blocked, so text written from the game never comes back as a typed game through
// currentTextChanged. The box is left untouched when it already shows the text.
void setEditTextIfDiffers(QComboBox* box, const QString& text) {
    if (box->currentText() != text) {
        const QSignalBlocker blocker(box);
        box->setEditText(text);
    }
}
} // namespace

// The column is a QObject child of central and lives as long as it. Each widget gets an object
// name and a rectangle in twips, which Placement places with one of its fonts.
ControlColumn::ControlColumn(QWidget* central, Placement& placement, ControlActions& actions,
                             std::function<void()> afterAction)
    : QObject(central), actions_(actions), afterAction_(std::move(afterAction)) {
    const auto placeNamed = [&placement](QWidget* w, const char* name, QRect twips,
                                         Placement::Font font) {
        w->setObjectName(QString::fromLatin1(name));
        placement.place(w, twips, font);
    };
    hostButton_ = new CaptionButton(QStringLiteral("Host"), central);
    placeNamed(hostButton_, "hostButton", QRect(1260, 30, 1215, 240), Placement::Font::Window);
    hostButton_->setToolTip(QStringLiteral("Click to refresh host name"));
    // Button presses and jackpot picks go through act, so afterAction follows each one. Typed host
    // names and game texts are reported directly, without afterAction.
    connect(hostButton_, &QPushButton::clicked, this,
            [this] { act([&] { actions_.refreshHostName(); }); });

    hostBox_ = new QLineEdit(central);
    placeNamed(hostBox_, "hostBox", QRect(1260, 270, 1215, 285), Placement::Font::Serif);
    hostBox_->setToolTip(QStringLiteral("To refresh the host name automatically, clear this box."));
    hostBox_->setAccessibleName(QStringLiteral("Host"));
    hostBox_->setValidator(new NoControlCharacters(hostBox_));
    connect(hostBox_, &QLineEdit::textEdited, this,
            [this](const QString& text) { actions_.typeHostName(text); });

    gameLabel_ = new QLabel(QStringLiteral("Game"), central);
    placeNamed(gameLabel_, "gameLabel", QRect(1320, 585, 1095, 195), Placement::Font::Window);
    gameLabel_->setAlignment(Qt::AlignCenter);
    gameLabel_->setToolTip(
        QStringLiteral("Tip: For lines \"the hard way\" simply deselect the free spot"));

    bingoGameBox_ = new GameBox(central);
    placeNamed(bingoGameBox_, "bingoGameBox", QRect(1260, 765, 1215, 315), Placement::Font::Serif);
    // Screen readers on Linux name a combo box by the label it has as a buddy.
    bingoGameBox_->setAccessibleName(QStringLiteral("Game"));
    gameLabel_->setBuddy(bingoGameBox_);
    // NoInsert keeps Return from adding the typed text to the list, which is filled only once.
    bingoGameBox_->setInsertPolicy(QComboBox::NoInsert);
    // Game texts are compared exactly: nothing may complete or recase what the player types.
    bingoGameBox_->setCompleter(nullptr);
    // Only the jackpot box gets TypingNeverPicks; the bingo box runs no preview on a pick.
    fillGameList(bingoGameBox_, GameRules::bingoGameList());
    connect(bingoGameBox_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { actions_.typeBingoGame(text); });

    jackpotLabel_ = new QLabel(QStringLiteral("Jackpot"), central);
    placeNamed(jackpotLabel_, "jackpotLabel", QRect(1320, 1080, 1095, 195),
               Placement::Font::Window);
    jackpotLabel_->setAlignment(Qt::AlignCenter);

    jackpotGameBox_ = new GameBox(central);
    placeNamed(jackpotGameBox_, "jackpotGameBox", QRect(1260, 1260, 1215, 315),
               Placement::Font::Serif);
    jackpotGameBox_->setAccessibleName(QStringLiteral("Jackpot"));
    jackpotLabel_->setBuddy(jackpotGameBox_);
    jackpotGameBox_->setInsertPolicy(QComboBox::NoInsert);
    jackpotGameBox_->setCompleter(nullptr);
    jackpotGameBox_->setValidator(new TypingNeverPicks(jackpotGameBox_));
    fillGameList(jackpotGameBox_, GameRules::jackpotGameList());
    connect(jackpotGameBox_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { actions_.typeJackpotGame(text); });
    // activated comes only from the player's choice in the list, not from setEditText in sync, so
    // a pick is reported once, by its item text.
    connect(jackpotGameBox_, &QComboBox::activated, this, [this](int index) {
        act([&] { actions_.pickJackpotGame(jackpotGameBox_->itemText(index)); });
    });

    calledCountLabel_ = new QLabel(central);
    placeNamed(calledCountLabel_, "calledCountLabel", QRect(1260, 1575, 1215, 195),
               Placement::Font::Serif);
    calledCountLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    registerButton_ = new CaptionButton(QStringLiteral("Register Selected"), central);
    placeNamed(registerButton_, "registerButton", QRect(1260, 1800, 1215, 315),
               Placement::Font::Serif);
    connect(registerButton_, &QPushButton::clicked, this,
            [this] { act([&] { actions_.registerSelectedCards(); }); });

    autoMarkButton_ = new CaptionButton(central);
    placeNamed(autoMarkButton_, "autoMarkButton", QRect(1260, 2130, 1215, 315),
               Placement::Font::Serif);
    connect(autoMarkButton_, &QPushButton::clicked, this,
            [this] { act([&] { actions_.toggleAutoMark(); }); });

    bingoButton_ = new CaptionButton(central);
    placeNamed(bingoButton_, "bingoButton", QRect(1260, 2475, 1215, 405),
               Placement::Font::SansBold);
    connect(bingoButton_, &QPushButton::clicked, this,
            [this] { act([&] { actions_.callBingo(); }); });

    jackpotButton_ = new CaptionButton(central);
    placeNamed(jackpotButton_, "jackpotButton", QRect(1260, 2910, 1215, 435),
               Placement::Font::SansBold);
    connect(jackpotButton_, &QPushButton::clicked, this,
            [this] { act([&] { actions_.callJackpot(); }); });

    // StrongFocus lets these buttons take focus by Tab as well as by click, which the tab order
    // below needs.
    for (QWidget* w : std::initializer_list<QWidget*>{hostButton_, registerButton_, autoMarkButton_,
                                                      bingoButton_, jackpotButton_}) {
        w->setFocusPolicy(Qt::StrongFocus);
    }
    // Tab goes from the host box through the buttons to the game boxes and ends at bingoGameBox_,
    // which lastInTabOrder returns so the caller can continue the chain.
    QWidget* order[] = {hostBox_,        registerButton_, bingoButton_, jackpotButton_,
                        autoMarkButton_, jackpotGameBox_, hostButton_,  bingoGameBox_};
    // Each neighbouring pair is linked once; i + 1 < size keeps the last widget from being paired
    // with one past the end.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }
}

QWidget* ControlColumn::lastInTabOrder() const {
    return bingoGameBox_;
}

// The report runs first, so afterAction sees the game after the change.
void ControlColumn::act(const std::function<void()>& report) {
    report();
    afterAction_();
}

// Writes the game back into the widgets. setText emits no textEdited, so this never reports the
// host name back as typed, and a box that already matches is left alone.
void ControlColumn::sync(const GameState& game, const QString& hostName) {
    if (hostBox_->text() != hostName) {
        hostBox_->setText(hostName);
    }
    setEditTextIfDiffers(bingoGameBox_, game.bingoGame);
    setEditTextIfDiffers(jackpotGameBox_, game.jackpotGame);
    // The captions come from the game state alone: the count of called numbers, the auto-mark
    // setting with whether a claim is going out, and each kind of claim.
    calledCountLabel_->setText(calledCountCaption(game.called.count()));
    autoMarkButton_->setText(autoMarkCaption(game.autoMark, game.claimGoingOut));
    bingoButton_->setText(claimButtonCaption(ClaimKind::Bingo, game.claim(ClaimKind::Bingo)));
    jackpotButton_->setText(claimButtonCaption(ClaimKind::Jackpot, game.claim(ClaimKind::Jackpot)));
}
