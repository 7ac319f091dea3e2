#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "state/SaveValue.h"

namespace engine {
class Picture;
}
class CreateButtonWithText;
class MainLogic;

// The stage photo with its enlarged copy, and the stage's four answer cards.
class AnswerTextPrefPanel final : public engine::Component {
 public:
  CreateButtonWithText* buttonWithText = nullptr;
  SaveValue saves;
  engine::Object* trText = nullptr;
  engine::Template prText;
  engine::Object* FotoLev = nullptr;
  engine::Picture* bigimage = nullptr;
  engine::Picture* bigImageposition = nullptr;
  engine::Object* BigImagePanel = nullptr;
  engine::Vec3 slicetiledposition;
  std::vector<engine::Object*> TextList;
  std::vector<engine::Sprite> imageingame;
  int32_t etap = 0;
  bool click = false;
  bool click2 = false;

  // World units a second of the enlarged photo's travel; a world unit is 192 canvas pixels.
  static constexpr float kSpeed = 10;
  static constexpr float kWorldUnit = 192;

  void LoadImageFromResources();
  void CreateFoto();
  void BigImage(float dtSec);
  void SmallImage(float dtSec);
  void InstantiateText(const std::u16string& answer, int32_t lenTx, int32_t fotoind);

 protected:
  void Start() override;
  void Update(float dtSec) override;

 private:
  void ShowStagePicture();
  void StageCards();
  // Solved cards take their solved form; with hints, partly revealed words show their tiles.
  void RestoreCards(bool withHints);
  void RemoveCards();
  // A stage whose words were all solved before its cards existed moves on at once.
  void FinishRestoredStage();
  void PhotoTapped();
  void BigImageTapped();
  engine::Picture* Photo() const;

  MainLogic* m_mainLogic = nullptr;
  engine::Sprite m_placeholder;
};
