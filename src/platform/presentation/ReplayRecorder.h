#pragma once
// Records the pose of every racer each physics step while recording, and
// plays the recording back (the replay player): each physics step of the
// playback puts every racer at the pose of the next recorded frame, and
// `progress()` runs from 0 to 1 over the playback.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace platform {

class ReplayRecorder : public engine::Component {
public:
    enum class State { None, Record, Playback };

    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };

    // Number of frames of the last finished recording.
    int totalFrames = 0;
    // Called once when a playback has shown its last frame.
    std::function<void()> onPlaybackEnd;

    void StartRecording(const std::vector<engine::GameObject*>& racers);
    // Stops a recording (or a playback); the state becomes None.
    void StopRecording();
    // Plays the recording from its first frame; false when there is nothing to play.
    bool StartPlayback();

    State state() const { return state_; }
    int recordedFrames() const { return static_cast<int>(frames_.size()); }
    int playbackFrame() const { return frame_; }
    float progress() const;
    // The recorded pose of racer `index` (in the order given) at `frame`.
    const Pose& PoseAt(int frame, int index) const {
        return frames_[static_cast<size_t>(frame)][static_cast<size_t>(index)];
    }

    void OnPhysicsStep() override;

private:
    void Apply(int frame);

    State state_ = State::None;
    std::vector<engine::Ref<engine::GameObject>> racers_;
    std::vector<std::vector<Pose>> frames_;
    std::vector<bool> wasKinematic_;
    int frame_ = 0;
};

}  // namespace platform
