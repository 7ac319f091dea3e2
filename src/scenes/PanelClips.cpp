/*
 * Builds the opening and closing animations of the dialog panels as data: a name, a length, tracks
 * of timed keys and timed calls. An empty path animates the panel itself, while "Window" and the
 * paths under it must match the names of the panel's children.
 */
#include "scenes/PanelClips.h"

using namespace engine;

Clip PanelOpenClip(std::string name) {
  return {std::move(name),
          0.3f,
          {{"", Channel::Alpha, {{0, 0}, {0.2f, 1, Ease::OutQuad}}},
           {"Window", Channel::Scale, {{0, 0.85f}, {0.3f, 1, Ease::OutBack}}}},
          {}};
}

Clip PanelCloseClip(std::string name, std::function<void()> closed) {
  // The call sits at 0.2 s, the clip's full length, so closed comes after the fade has reached 0.
  return {std::move(name),
          0.2f,
          {{"", Channel::Alpha, {{0, 1}, {0.2f, 0, Ease::InQuad}}},
           {"Window", Channel::Scale, {{0, 1}, {0.2f, 0.9f, Ease::InQuad}}}},
          {{0.2f, std::move(closed)}}};
}

Clip CelebrationOpenClip(std::string name, std::function<void()> burst) {
  return {std::move(name),
          0.75f,
          {{"", Channel::Alpha, {{0, 0}, {0.2f, 1, Ease::OutQuad}}},
           {"Window", Channel::Scale, {{0, 0.85f}, {0.3f, 1, Ease::OutBack}}},
           {"Window/Star", Channel::Scale, {{0.08f, 0}, {0.4f, 1, Ease::OutBack}}},
           {"Window/bravoText", Channel::Scale, {{0.2f, 0.2f}, {0.75f, 1, Ease::OutBack}}}},
          {{0.12f, std::move(burst)}}};
}

Clip HeldOpenClip(std::string name, float hold) {
  // The second alpha key, still 0 at hold, keeps the panel clear; without it alpha would climb
  // from the first frame. With hold = 2 the fade runs from 2 to 2.2 s and the window settles at
  // 2.3 s.
  return {std::move(name),
          hold + 0.3f,
          {{"", Channel::Alpha, {{0, 0}, {hold, 0}, {hold + 0.2f, 1, Ease::OutQuad}}},
           {"Window", Channel::Scale, {{hold, 0.85f}, {hold + 0.3f, 1, Ease::OutBack}}}},
          {}};
}
