#include "play/PrefabComponents.h"

void PrefabComponents::Close() {
  if (tileBut) tileBut->SetActive(false);
}
