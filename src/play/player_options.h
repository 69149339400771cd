#pragma once

class Model;

// The options of the Options menu that live in the preferences file: read at start-up, and
// written each time the player changes one, never otherwise, so that a run that changes none
// leaves no file behind.
class PlayerOptions {
public:
    explicit PlayerOptions(Model& model) : model_(model) {}

    // Needs the settings folder, so it runs after the settings file is read.
    void readStored();
    void toggleShowCalledNumbers();
    // The player closed the Called Numbers window itself.
    void calledNumbersClosed();
    void toggleCheckBeforeHandClaim();

private:
    void store() const;

    Model& model_;
};
