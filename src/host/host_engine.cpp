// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_engine.h"

#include "rules/lines.h"
#include "rules/wire_forms.h"

#include <algorithm>
#include <utility>

namespace {
// Settings of zero length would make every move due at once; this keeps one advance bounded.
constexpr int kMaxMovesAtOnce = 1000;

// Strips spaces, tabs, CR and LF from both ends, so "  !scores\r\n" becomes "!scores" and a
// trailing line end cannot stop a command from matching. An empty or all-blank text gives an empty
// view.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// No chat allows CR, LF or NUL in a nick. Answered, such a name would end the host's line early
// or hide another line in it, so its messages count as nobody's.
bool isNick(std::string_view name) {
    // The explicit length 3 matters: built from the bare literal, the view would end at the NUL
    // and never search for it.
    return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// The same for the account, which the scores name.
bool isSomebody(const PlayerIdentity& player) {
    return isNick(player.nick) && isNick(player.account);
}

std::string secondsText(std::chrono::milliseconds duration) {
    // Rounds up to whole seconds: 1500 ms reads "2 seconds", 1000 ms reads "1 second" and 0 ms
    // reads "0 seconds".
    const auto seconds = (duration.count() + 999) / 1000;
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// "3", "3 and 4", "3 to 8", "1, 3 and 5".
std::string cardList(const std::vector<int>& cards) {
    // True when each number is one more than the one before it. An empty or one-element list
    // counts as consecutive, but only lists of three or more take the "to" form, so [3, 4] still
    // reads "3 and 4".
    const bool consecutive = std::adjacent_find(cards.begin(), cards.end(), [](int a, int b) {
                                 return b != a + 1;
                             }) == cards.end();
    if (cards.size() > 2 && consecutive) {
        return std::to_string(cards.front()) + " to " + std::to_string(cards.back());
    }
    std::string text;
    // Only the last separator is " and ": for [1, 3, 5] the second number gets ", " and the third
    // gets " and ".
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) {
            text += i + 1 == cards.size() ? " and " : ", ";
        }
        text += std::to_string(cards[i]);
    }
    return text;
}
} // namespace

// The first move is due at start itself, so the first advanceTo at or after start opens game 1.
HostEngine::HostEngine(HostSettings settings, HostOutput& output, HostRandomSource& random,
                       HostTime start)
    : settings_(std::move(settings)), output_(output), random_(random), now_(start),
      nextMoveAt_(start),
      allowances_(settings_.messageBurst, settings_.messageRefill, kMaxNicksHeard) {}

void HostEngine::advanceTo(HostTime now) {
    now_ = std::max(now_, now);
    // Each move sets nextMoveAt_ later than itself (or to kNever), so the loop runs until the next
    // move lies past now. With zero-length settings it would never pass now, which is why the
    // count is capped.
    for (int moves = 0; moves < kMaxMovesAtOnce && nextMoveAt_ <= now_; ++moves) {
        makeMove();
    }
}

void HostEngine::makeNextMove() {
    // There is nothing left to do once finished, and jumping the clock to kNever would push now_
    // to the end of time.
    if (nextMoveAt_ == kNever) {
        return;
    }
    // The max keeps the clock from going back when the move was already overdue.
    now_ = std::max(now_, nextMoveAt_);
    makeMove();
}

// One move, made at the time it was due: what follows is timed from then, so a caller that
// catches up late still gets the calls at their pace.
void HostEngine::makeMove() {
    switch (phase_) {
    case HostPhase::BeforeFirstGame:
    case HostPhase::GameOver:
        openGame();
        break;
    case HostPhase::Registration:
        closeRegistration();
        break;
    case HostPhase::Calling:
        callNumber();
        break;
    case HostPhase::Finished:
        nextMoveAt_ = kNever;
        break;
    }
}

void HostEngine::openGame() {
    // Read before anything changes: the opening is timed from when it was due, not from now_, and
    // nextMoveAt_ is overwritten below.
    const HostTime at = nextMoveAt_;
    if (gameNumber_ > 0) {
        output_.sayInChannel("Thank you for playing game " + std::to_string(gameNumber_) + ".");
    }
    // With games = 3, the move after game 3 ends finds gameNumber_ at 3 and says goodbye instead
    // of opening game 4. With games = 0 this never stops the host.
    if (settings_.games > 0 && gameNumber_ >= settings_.games) {
        output_.sayInChannel("That was the last game. Thank you for playing, goodbye!");
        phase_ = HostPhase::Finished;
        nextMoveAt_ = kNever;
        if (observer_) {
            observer_->hostFinished();
        }
        return;
    }
    ++gameNumber_;
    jackpot_ = jackpotOfGame(gameNumber_);
    jackpotWon_ = false;
    calls_.clear();
    // called_ is indexed by number; clearing it keeps the last game's calls from covering cards in
    // this one.
    called_.fill(false);
    // Sealed before any card of the game is taken, so the order cannot be made to suit a card.
    draw_.emplace(random_.drawSeed(), gameNumber_);

    bool anyCard = false;
    // Cards sent during the last game's calls or between games become this game's cards. A player
    // left with none is erased, which also drops entries kept from the game before, and anyCard
    // records whether any card was carried in.
    for (auto player = players_.begin(); player != players_.end();) {
        Player& p = player->second;
        p.cards = std::move(p.nextGameCards);
        p.nextGameCards.clear();
        anyCard = anyCard || !p.cards.empty();
        player = p.cards.empty() ? players_.erase(player) : std::next(player);
    }

    output_.sayInChannel("Hello everyone, YOUR HOST IS " + settings_.hostName);
    output_.sayInChannel(std::string(kNewGameMarker) + " - game " + std::to_string(gameNumber_) +
                         " is open for cards.");
    output_.sayInChannel(draw_->sealText());
    output_.sayInChannel(rulesText());
    output_.sayInChannel(howToRegisterText());
    phase_ = HostPhase::Registration;
    if (observer_) {
        observer_->gameOpened(gameNumber_, jackpot_, registrations(false));
    }
    // Both due times count from the opening. For example, with a 60 s wait, carried-in cards and a
    // 20 s startAfterFirstCard, the first call comes 20 s after the opening was due.
    nextMoveAt_ = at + settings_.registrationWait;
    if (anyCard && settings_.startAfterFirstCard) {
        nextMoveAt_ = std::min(nextMoveAt_, at + *settings_.startAfterFirstCard);
    }
}

void HostEngine::closeRegistration() {
    output_.sayInChannel("No more cards for game " + std::to_string(gameNumber_) +
                         ". Good luck everyone, here come the numbers!");
    phase_ = HostPhase::Calling;
    // This adds to the due time of this move rather than to now_, so the first call follows a full
    // pace after the closing, however late the caller arrives.
    nextMoveAt_ += settings_.pace;
    if (observer_) {
        observer_->callsBegan();
    }
}

void HostEngine::callNumber() {
    // It is the move after the last call, not the last call itself, that ends an unclaimed game,
    // so players get one pace to claim on the final number.
    if (calls_.size() == std::size_t(kNumbers)) {
        output_.sayInChannel("All 75 numbers are out and nobody claimed a BINGO. Game " +
                             std::to_string(gameNumber_) + " is over.");
        // The pause counts from when this move was due.
        endGame(nextMoveAt_ + settings_.pauseBetweenGames);
        return;
    }
    // The order sealed at the opening gives the next number, and its index is the count of calls
    // so far, so the order is followed from its start.
    const int number = draw_->order()[calls_.size()];
    calls_.push_back(number);
    called_[static_cast<std::size_t>(number)] = true;
    output_.sayCall(number, callText(number));
    if (observer_) {
        observer_->numberCalled(number);
    }
    nextMoveAt_ += settings_.pace;
}

void HostEngine::endGame(HostTime nextGameAt) {
    // The seed goes out before the phase changes. Since revealDraw resets draw_, a later finish()
    // does not reveal this game's seed again.
    revealDraw();
    phase_ = HostPhase::GameOver;
    nextMoveAt_ = nextGameAt;
    if (observer_) {
        observer_->gameOver();
    }
}

// Once the game is over its seed is no secret any more: with it, anyone can check the calls.
void HostEngine::revealDraw() {
    // draw_ is empty before the first game and after a reveal, so a finish() between games says
    // nothing about any draw.
    if (draw_) {
        output_.sayInChannel(draw_->revealText());
        draw_.reset();
    }
}

void HostEngine::finish() {
    // Calling finish() a second time says goodbye only once and leaves the observer alone.
    if (phase_ == HostPhase::Finished) {
        return;
    }
    revealDraw();
    output_.sayInChannel("The host is leaving now. Thank you for playing, goodbye!");
    phase_ = HostPhase::Finished;
    nextMoveAt_ = kNever;
    if (observer_) {
        observer_->hostFinished();
    }
}

void HostEngine::receivePrivate(HostTime now, const PlayerIdentity& player,
                                std::string_view message) {
    // Due moves are made first, so the message is judged in the phase of its arrival time. For
    // example, a claim sent just after registration closed is judged, not refused.
    advanceTo(now);
    // Names with forbidden characters are dropped before the rate limit is consulted, so they
    // never take a bucket.
    if (!isSomebody(player) || !admitMessage(now_, player)) {
        return;
    }
    const std::string_view text = trimmed(message);
    // Claims must match exactly after trimming, while a registration only needs the prefix;
    // readRegistration judges the rest.
    if (text == kBingoClaim) {
        judgeBingo(player);
    } else if (text == kJackpotClaim) {
        judgeJackpot(player);
    } else if (text.starts_with(kRegistrationPrefix)) {
        registerCard(player, text);
    } else {
        output_.sayToPlayer(player.nick,
                            player.nick + ", to play send me \"Bingo \" and your card's 50 digits; "
                                          "to claim, \"*** BINGO ***\" or \"*** JACKPOT ***\".");
    }
}

bool HostEngine::receiveInChannel(HostTime now, const PlayerIdentity& player,
                                  std::string_view message) {
    advanceTo(now);
    // Only commands count against the rate limit: talk in the channel costs the host nothing.
    if (trimmed(message) != kScoresCommand || !isSomebody(player) || !admitMessage(now_, player)) {
        return false;
    }
    output_.sayScores(player.nick, scoresText());
    return true;
}

void HostEngine::greetNewcomer(HostTime now) {
    advanceTo(now);
    // No colon: a card takes the host's name from what stands before the last colon of the line.
    std::string text = "YOUR HOST IS " + settings_.hostName + ", welcome! ";
    // gameNumber_ is 0 before the first game, but that phase never uses this text.
    const std::string game = "Game " + std::to_string(gameNumber_);
    switch (phase_) {
    case HostPhase::BeforeFirstGame:
    case HostPhase::GameOver:
        text += "The next game opens in a moment.";
        break;
    case HostPhase::Registration:
        text += game + " is open for cards, send them to " + settings_.hostName + " privately.";
        break;
    case HostPhase::Calling:
        text += game + " is under way; cards sent now count for the next game.";
        break;
    case HostPhase::Finished:
        // A finished host greets nobody.
        return;
    }
    output_.sayWelcome(text);
}

void HostEngine::renamePlayer(const std::string& oldNick, const std::string& newNick) {
    // A rename into a name holding CR, LF or NUL is ignored entirely, so the cards and the
    // allowance stay under the old nick.
    if (oldNick == newNick || !isNick(newNick)) {
        return;
    }
    // This is done before the player lookup, so a nick with no cards still carries its rate-limit
    // allowance.
    allowances_.rename(oldNick, newNick);
    // Account players are stored under "account:NAME", which no nick matches, so only nick-keyed
    // entries move here.
    const auto player = players_.find(oldNick);
    if (player == players_.end()) {
        return;
    }
    // Whoever held the new nick before has left it, and their cards with it.
    Player moved = std::move(player->second);
    players_.erase(player);
    players_[newNick] = std::move(moved);
}

// A bucket per player: messageBurst messages at once, refilled by one every messageRefill. A
// player who floods is told once and then gets an answer only as the bucket refills, so the
// host's answers cannot be turned into a flood of their own.
bool HostEngine::admitMessage(HostTime now, const PlayerIdentity& who) {
    const std::string& name = who.nick;
    // The bucket is looked up by key(), so a logged-in player shares one allowance across every
    // nick they use.
    switch (allowances_.admit(who.key(), now)) {
    case MessageAllowances::Verdict::Admitted:
        return true;
    case MessageAllowances::Verdict::SkippedFirstTime:
        output_.sayToPlayer(name, name + ", you are sending faster than I can read; I skip your "
                                         "messages for a few seconds.");
        break;
    case MessageAllowances::Verdict::Skipped:
        break;
    }
    return false;
}

void HostEngine::registerCard(const PlayerIdentity& who, std::string_view message) {
    const std::string& name = who.nick;
    // Cards are still taken between games and during calls, for the next game; only a finished
    // host refuses them.
    if (phase_ == HostPhase::Finished) {
        output_.sayToPlayer(name, "Sorry " + name + ", there are no more games.");
        return;
    }
    const CardReading reading = readRegistration(message);
    if (!reading.card) {
        output_.sayToPlayer(name, "Sorry " + name + ", I cannot read that card - " +
                                      reading.problem + ".");
        return;
    }
    // Cards count for the game open for them; one that comes while numbers are called, or
    // between games, waits for the next game, so no card is made up from numbers already out.
    const bool forThisGame = phase_ == HostPhase::Registration;
    // For example, during the calls of game 4 a card is thanked as one for game 5.
    const std::string game = std::to_string(forThisGame ? gameNumber_ : gameNumber_ + 1);
    const std::string key = who.key();
    // The limit counts entries holding cards for either game. A player who already has an entry
    // may add cards while the table is full; only new keys are turned away.
    if (players_.size() >= kMaxPlayers && !players_.contains(key)) {
        output_.sayToPlayer(name, "Sorry " + name + ", game " + game + " is full - " +
                                      std::to_string(kMaxPlayers) + " players have cards already.");
        return;
    }
    // Creating the entry here still keeps every entry holding a card: a new entry's lists are
    // empty, so neither refusal below can hit it, and a card is added.
    Player& player = players_[key];
    std::vector<Card>& cards = forThisGame ? player.cards : player.nextGameCards;

    // Duplicates are looked for only in the list for that one game, so the same card may be
    // registered for this game and for the next.
    const auto same = std::find(cards.begin(), cards.end(), *reading.card);
    if (same != cards.end()) {
        output_.sayToPlayer(name, name + ", that card is already registered for game " + game +
                                      " as card " + std::to_string(same - cards.begin() + 1) + ".");
        return;
    }
    if (cards.size() >= std::size_t(kMaxCardsPerPlayer)) {
        output_.sayToPlayer(name, "Sorry " + name + ", you have " +
                                      std::to_string(kMaxCardsPerPlayer) + " cards for game " +
                                      game + " already, the most one player may have.");
        return;
    }
    cards.push_back(*reading.card);
    // The card number is its one-based place in the list. gameUnderWay is true only for cards sent
    // during calls, and the thanks then mention the game before.
    const CardRegistered registration{int(cards.size()),
                                      forThisGame ? gameNumber_ : gameNumber_ + 1,
                                      phase_ == HostPhase::Calling};
    output_.sayCardRegistered(name, registration,
                              cardsRegisteredText(name, {registration.card}, registration.game,
                                                  registration.gameUnderWay));
    if (observer_) {
        // The count given is for the list the card went into.
        observer_->cardsRegistered(registration.game, registrations(!forThisGame));
    }
    // Only the game's first card brings the calls forward: after it (or after cards carried into
    // the opening) they are due no later than now plus the delay already.
    if (forThisGame && settings_.startAfterFirstCard) {
        nextMoveAt_ = std::min(nextMoveAt_, now_ + *settings_.startAfterFirstCard);
    }
}

// Claims that cannot be judged are answered to the player alone; verdicts go to the channel, as
// answers, but for a good BINGO: that ends the game and is the game's own news.
bool HostEngine::refuseUnjudgedClaim(const PlayerIdentity& who, std::string_view what) {
    const std::string& name = who.nick;
    const std::string game = std::to_string(gameNumber_);
    std::string refusal;
    switch (phase_) {
    case HostPhase::BeforeFirstGame:
    case HostPhase::Finished:
        refusal = "no game is running, so there is no " + std::string(what) + ".";
        break;
    case HostPhase::Registration:
        refusal = "the calls of game " + game + " have not begun yet.";
        break;
    case HostPhase::GameOver:
        // This is the one refusal sent as a claim answer, carrying its kind and game number,
        // rather than as a plain private reply.
        output_.sayClaimAnswer(name, {ClaimAnswer::Kind::GameOver, gameNumber_, {}},
                               "Sorry " + name + ", game " + game + " is over.");
        return true;
    case HostPhase::Calling: {
        const Player* player = findPlayer(who.key());
        // A player holding only next-game cards has an entry but an empty list, and is refused
        // here too.
        if (!player || player->cards.empty()) {
            refusal = "you have no card registered for game " + game + ".";
        }
        break;
    }
    }
    // An empty refusal means the claim may be judged. The judges rely on this to use findPlayer's
    // result without a null check.
    if (refusal.empty()) {
        return false;
    }
    output_.sayToPlayer(name, "Sorry " + name + ", " + refusal);
    return true;
}

void HostEngine::judgeBingo(const PlayerIdentity& who) {
    if (refuseUnjudgedClaim(who, "BINGO")) {
        return;
    }
    const std::string& name = who.nick;
    // Not null: the claim got past refuseUnjudgedClaim only in Calling, for a player whose current
    // list has cards.
    const std::vector<Card>& cards = findPlayer(who.key())->cards;
    // The first card with a complete line wins: if cards 2 and 5 are both complete, the win names
    // card 2.
    const auto winner = std::find_if(cards.begin(), cards.end(), [&](const Card& card) {
        return hasCompleteLine(card.coveredBy(called_));
    });
    if (winner == cards.end()) {
        output_.sayClaimAnswer(
            name, {ClaimAnswer::Kind::BingoNotGood, gameNumber_, {}},
            "Sorry " + name +
                ", that BINGO is not good. No card of yours has a complete line yet.");
        return;
    }
    output_.sayInChannel(std::string(kBingoGoodAnswer) + " " + name + " wins game " +
                         std::to_string(gameNumber_) + " with card " +
                         std::to_string(winner - cards.begin() + 1) + ". Congratulations!");
    // The win is kept under key(), starting from 0 for a new key, so a logged-in player's win goes
    // with the account.
    ++scores_[who.key()];
    output_.scoresChanged();
    if (observer_) {
        observer_->bingoWon(name, int(winner - cards.begin() + 1));
    }
    // A claim is not a timed move, so the pause runs from now_, the moment the claim was handled.
    endGame(now_ + settings_.pauseBetweenGames);
}

void HostEngine::judgeJackpot(const PlayerIdentity& who) {
    if (refuseUnjudgedClaim(who, "JACKPOT")) {
        return;
    }
    const std::string& name = who.nick;
    if (jackpot_ == JackpotPattern::None) {
        output_.sayToPlayer(name, "Sorry " + name + ", game " + std::to_string(gameNumber_) +
                                      " has no jackpot.");
        return;
    }
    const std::string pattern(patternName(jackpot_));
    // There is only one jackpot per game: after the first good claim, later ones are answered as
    // already won, even from cards that show the pattern.
    if (jackpotWon_) {
        output_.sayClaimAnswer(name, {ClaimAnswer::Kind::JackpotAlreadyWon, gameNumber_, pattern},
                               "Sorry " + name + ", the jackpot of game " +
                                   std::to_string(gameNumber_) + " is already won.");
        return;
    }
    const std::vector<Card>& cards = findPlayer(who.key())->cards;
    const auto winner = std::find_if(cards.begin(), cards.end(), [&](const Card& card) {
        return showsPattern(card.coveredBy(called_), jackpot_);
    });
    if (winner == cards.end()) {
        output_.sayClaimAnswer(name, {ClaimAnswer::Kind::JackpotNotGood, gameNumber_, pattern},
                               "Sorry " + name +
                                   ", that JACKPOT is not good. No card of yours shows " + pattern +
                                   " yet.");
        return;
    }
    // A jackpot does not end the game; the calls go on until a BINGO or the last number.
    jackpotWon_ = true;
    output_.sayClaimAnswer(name, {ClaimAnswer::Kind::JackpotGood, gameNumber_, pattern},
                           std::string(kJackpotGoodAnswer) + " " + pattern + " on card " +
                               std::to_string(winner - cards.begin() + 1) + " of " + name +
                               ". Congratulations!");
    if (observer_) {
        observer_->jackpotWon(name, int(winner - cards.begin() + 1));
    }
}

const HostEngine::Player* HostEngine::findPlayer(const std::string& name) const {
    const auto player = players_.find(name);
    return player == players_.end() ? nullptr : &player->second;
}

Registrations HostEngine::registrations(bool nextGame) const {
    Registrations count;
    // Counts only players with at least one card in the chosen list, together with the cards in
    // that list.
    for (const auto& [name, player] : players_) {
        const std::vector<Card>& cards = nextGame ? player.nextGameCards : player.cards;
        if (!cards.empty()) {
            ++count.players;
            count.cards += int(cards.size());
        }
    }
    return count;
}

std::vector<Card> HostEngine::cardsOf(const std::string& name) const {
    const Player* player = findPlayer(name);
    // The list is returned by value, so it does not follow later registrations.
    return player ? player->cards : std::vector<Card>{};
}

std::vector<Card> HostEngine::nextGameCardsOf(const std::string& name) const {
    const Player* player = findPlayer(name);
    return player ? player->nextGameCards : std::vector<Card>{};
}

std::string HostEngine::scoresText() const {
    std::vector<std::pair<std::string, int>> ranking;
    for (const auto& [key, wins] : scores_) {
        // Entries with zero or fewer wins, which setScores can bring in, are left out.
        if (wins > 0) {
            constexpr std::string_view prefix = PlayerIdentity::kAccountPrefix;
            // Account keys are shown without their prefix: "account:ann" appears as "ann".
            ranking.emplace_back(key.starts_with(prefix) ? key.substr(prefix.size()) : key, wins);
        }
    }
    if (ranking.empty()) {
        return "Nobody has won a game yet.";
    }
    // The stable sort compares wins alone, so ties keep the map's key order.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text = "Wins so far -";
    // At most kScoresShown players are named, and the rest are left off the line.
    const std::size_t shown = std::min(ranking.size(), std::size_t(kScoresShown));
    for (std::size_t i = 0; i < shown; ++i) {
        text += (i == 0 ? " " : ", ") + ranking[i].first + " " + std::to_string(ranking[i].second);
    }
    return text + ".";
}

std::string HostEngine::cardsRegisteredText(const std::string& player,
                                            const std::vector<int>& cards, int game,
                                            bool gameUnderWay) {
    std::string text = "Thank you " + player + (cards.size() == 1 ? ", card " : ", cards ") +
                       cardList(cards) + (cards.size() == 1 ? " is" : " are") +
                       " registered for game " + std::to_string(game) + ".";
    if (gameUnderWay) {
        // game - 1 is the game whose calls are going on, since cards sent during those calls count
        // for the game after it.
        text += " Game " + std::to_string(game - 1) + " is already under way.";
    }
    return text;
}

JackpotPattern HostEngine::jackpotOfGame(int game) const {
    switch (settings_.jackpot) {
    case JackpotChoice::FourCorners:
        return JackpotPattern::FourCorners;
    case JackpotChoice::InnerSquare:
        return JackpotPattern::InnerSquare;
    case JackpotChoice::None:
        return JackpotPattern::None;
    case JackpotChoice::Alternating:
        break;
    }
    // Reached only for Alternating. Game numbers start at 1, so game 1 gets FOUR CORNERS and game
    // 2 gets INNER SQUARE.
    return game % 2 == 1 ? JackpotPattern::FourCorners : JackpotPattern::InnerSquare;
}

std::string HostEngine::rulesText() const {
    std::string text = "Any complete row, column or diagonal wins the BINGO, the free spot counts.";
    const std::string game = std::to_string(gameNumber_);
    // openGame sets jackpot_ before this text is spoken, so it describes the game just opened.
    switch (jackpot_) {
    case JackpotPattern::FourCorners:
        return text + " The jackpot of game " + game + " is FOUR CORNERS, the four corner numbers.";
    case JackpotPattern::InnerSquare:
        return text + " The jackpot of game " + game +
               " is INNER SQUARE, the eight numbers around the free spot.";
    case JackpotPattern::None:
        break;
    }
    return text + " Game " + game + " has no jackpot.";
}

std::string HostEngine::howToRegisterText() const {
    std::string text = "Please register your cards now, up to " +
                       std::to_string(kMaxCardsPerPlayer) +
                       " each - send me \"Bingo \" and the card's 50 digits in a private "
                       "message, and claim the same way with \"*** BINGO ***\" or "
                       "\"*** JACKPOT ***\". The calls begin in " +
                       secondsText(settings_.registrationWait);
    // The shorter delay is mentioned only when it is set, even though it takes effect only once a
    // card arrives.
    if (settings_.startAfterFirstCard) {
        text += ", or " + secondsText(*settings_.startAfterFirstCard) + " after the first card";
    }
    return text + ".";
}
