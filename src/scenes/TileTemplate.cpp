/*
 * Supplies the recipe for letter tiles: each call of the returned function builds a new object
 * tree with its components and clips. The clips move the child tileBut, found by name, so the
 * outer tile keeps its own scale and alpha. PrefabComponents gathers pointers to the inner parts,
 * which spares its users a search through the tree.
 */
#include "scenes/TileTemplate.h"

#include "engine/AnimationPlayer.h"
#include "play/CreateButtonWithText.h"
#include "play/PrefabComponents.h"
#include "play/TileColors.h"
#include "scenes/Look.h"

using namespace engine;

Template MakeTileTemplate() {
  return [] {
    auto tile = std::make_unique<Object>("Tile");
    tile->size = {look::kTileWidth, look::kTileHeight};
    auto& record = tile->Add<PrefabComponents>();
    tile->Add<Button>();
    auto& player = tile->Add<AnimationPlayer>();

    Object& body = tile->CreateChild("tileBut");
    body.size = tile->size;
    Object& back = body.CreateChild("fullImage");
    back.size = tile->size;
    auto& picture = back.Add<Picture>();
    picture.cornerRadius = look::kTileRadius;
    picture.shadow = true;
    auto& outline = back.Add<Outline>();
    outline.effectColor = tilecolors::kOutlinePlain;
    outline.width = 3;

    Object& label = body.CreateChild("textBut");
    label.size = {look::kTileWidth - 16, look::kTileHeight};
    auto& text = label.Add<Text>();
    text.fontSize = 62;
    text.wrap = false;
    text.color = tilecolors::kLabelGrey;
    text.outlineWidth = look::kLabelOutlineWidth;  // shown while the tile is selected

    Object& order = body.CreateChild("poriadokText");
    order.size = {48, 44};
    // Puts the centre 30 right of the left edge and 27 below the top; with a box of 48 by 44 that
    // leaves margins of 6 and 5.
    order.localPosition = {-look::kTileWidth / 2 + 30, -look::kTileHeight / 2 + 27, 0};
    auto& orderText = order.Add<Text>();
    orderText.fontSize = 38;
    orderText.wrap = false;
    orderText.color = look::kInk;

    // These pointers lead into the tile's own tree and are valid only while those children exist.
    record.tileBut = &body;
    record.fullImage = &picture;
    record.bord = &outline;
    record.textBut = &text;
    record.poriadokText = &orderText;
    record.nameAnim = {"Buttontext_remove"};

    player.AddClip({"Buttontext_start",
                    0.25f,
                    {{"tileBut", Channel::Scale, {{0, 0.2f}, {0.25f, 1, Ease::OutBack}}}},
                    {}});
    // Dips to 0.88 in the first 0.07 s, then takes 0.13 s to return to full size.
    player.AddClip({"Buttontext_shuffle",
                    0.2f,
                    {{"tileBut",
                      Channel::Scale,
                      {{0, 1}, {0.07f, 0.88f, Ease::OutQuad}, {0.2f, 1, Ease::OutBack}}}},
                    {}});
    // The unique_ptr is moved out on return, but the object stays at its address, so the clip
    // captures the plain pointer. The player holding the clip belongs to the same tile.
    Object* self = tile.get();
    player.AddClip({"Buttontext_remove",
                    0.25f,
                    {{"tileBut", Channel::Scale, {{0, 1}, {0.25f, 0.3f, Ease::InQuad}}},
                     {"tileBut", Channel::Alpha, {{0, 1}, {0.25f, 0, Ease::InQuad}}}},
                    {{0.25f, [self] { self->SetActive(false); }}}});
    // Must match the name of a clip added above.
    player.autoPlay = "Buttontext_start";
    return tile;
  };
}
