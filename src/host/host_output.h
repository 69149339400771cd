#pragma once

#include <string>

// Where what the host says goes: the channel, or one player privately. The simulated host lays
// it out in its chat text; the host program sends it over IRC.
class HostOutput {
public:
    virtual ~HostOutput() = default;

    virtual void sayInChannel(const std::string& text) = 0;
    virtual void sayToPlayer(const std::string& player, const std::string& text) = 0;
    // A call of a number, "B - 7", said in the channel. A chat that lays calls out in a form of
    // its own overrides this.
    virtual void sayCall(int number, const std::string& text) {
        static_cast<void>(number);
        sayInChannel(text);
    }
    // A good BINGO changed the wins; a host that keeps them somewhere saves them now.
    virtual void scoresChanged() {}
};
