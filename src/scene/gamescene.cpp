// The game's lights, camera and cubes, with their numbers.
#include "scene/gamescene.h"

#include "core/gamebudget.h"

namespace cubeflip {
namespace {

static_assert(TGLCubeLattice::kBytesPerCube == kBytesPerDrawnCube,
              "the game's memory budget counts the lattice's bytes per cube");

// Only the colour's alpha is replaced. The blending mode is what makes CollectCubesToDraw put
// these cubes among the blended, sorted ones.
TGLMaterial CubeMaterial(glm::vec4 colour) {
  colour.a = GameScene::kCubeAlpha;
  TGLMaterial material;
  material.BlendingMode = TBlendingMode::bmTransparency;
  material.FrontProperties.Diffuse = colour;
  material.BackProperties.Diffuse = colour;
  return material;
}

// The outlines of every combination of marks, drawn widest first. A cursor, or the hover's outline,
// on a hinted cell keeps a rim of its own colour around the hint's green.
TGLMarkStyle MarkStyle(std::uint8_t marks) {
  TGLMarkStyle style;
  const bool hinted = (marks & kHintMark) != 0;
  if (marks & kContrastOutline) {
    style.strokes.push_back({GameScene::kCursorColour, GameScene::kContrastWidth, false});
  }
  if (marks & kCursorMark) {
    // Doubled, the cursor is 4 pixels wide under the hint's 2, which leaves a rim of 1 pixel on
    // either side; at its plain width of 2 the hint would cover it.
    const float width = hinted ? 2.0f * GameScene::kCursorWidth : GameScene::kCursorWidth;
    style.strokes.push_back({GameScene::kCursorColour, width, false});
  }
  if (marks & kHoverOutline) {
    const float width = hinted ? 2.0f * GameScene::kCursorWidth : GameScene::kCursorWidth;
    style.strokes.push_back({GameScene::kHighlightColour, width, false});
  }
  if (hinted) {
    style.strokes.push_back(
        {GameScene::kHintColour, GameScene::kHintWidth, (marks & kHintCross) != 0});
  }
  // A hint shows a cell to press, lit or not, so the pointer can reach it.
  style.pickable = hinted;
  return style;
}

constexpr std::uint8_t kAllMarks =
    kCursorMark | kHintMark | kContrastOutline | kHintCross | kHoverOutline;

TCubeShape LatticeShape(CellShape shape) {
  switch (shape) {
    case CellShape::Cube:
      return TCubeShape::Solid;
    case CellShape::Ghost:
      return TCubeShape::Wire;
    case CellShape::Hidden:
      // Leaves the switch for the shared return, so a value outside the enumerators also draws
      // nothing.
      break;
  }
  return TCubeShape::Hidden;
}

}  // namespace

// The references are bound in the order the members are declared, with scene first because the
// others are made inside it. The camera is a child of the target, so its position is an offset and
// it moves along with the target.
GameScene::GameScene()
    : light2(scene.Objects().AddNewChild<TGLLightSource>()),
      target(scene.Objects().AddNewChild<TGLDummyCube>()),
      camera(target.AddNewChild<TGLCamera>()),
      light(scene.Objects().AddNewChild<TGLLightSource>()) {
  light2.SetName("GLLightSource2");
  light2.SetPosition({-100.0f, -50.0f, -100.0f});
  target.SetName("gldcCamera");
  target.SetPosition({25.0f, 25.0f, 25.0f});
  camera.SetName("GLCamera");
  camera.SetTargetObject(&target);
  // There is no lattice yet, so this sets the camera alone and the target stays where it was just
  // put.
  PlaceCamera(CameraPlace{});
  light.SetName("GLLightSource");
  light.SetPosition({100.0f, 50.0f, 100.0f});
}

void GameScene::PreparePalette() {
  if (!cubes_) cubes_ = &scene.Objects().AddNewChild<TGLCubeLattice>();
  normalSlot_ = cubes_->MaterialSlot(CubeMaterial(kNormalColour));
  highlightSlot_ = cubes_->MaterialSlot(CubeMaterial(kHighlightColour));
  ghostSlot_ = cubes_->MaterialSlot(CubeMaterial(kGhostColour));
}

// A lit cell's look is a Solid cube in the normal colour, unmarked and still (LookOf), which is
// what every cube of the fill is.
TGLCubeLattice::CubeFill GameScene::LitCubes(GridSize size) {
  // normalSlot_ means nothing until the palette exists, so this has to come before the fill is
  // made.
  PreparePalette();
  return TGLCubeLattice::SolidCubes(size, normalSlot_);
}

void GameScene::Build(GridSize size) {
  TGLCubeLattice::CubeFill cubes = LitCubes(size);
  // Fills every cell in one go, where GameSetup spreads the same work over several slices.
  cubes.Fill(size.CellCount());
  Build(size, std::move(cubes));
}

void GameScene::Build(GridSize size, TGLCubeLattice::CubeFill litCubes) {
  PreparePalette();
  cubes_->SetBox(size, kSpacing, std::move(litCubes));
  cubes_->SetCubeSize({kCubeEdge, kCubeEdge, kCubeEdge});
  cubes_->SetWireWidth(kGhostWidth);
  // Starts at 1 because mark 0 means unmarked and is never gathered for drawing. Each combination
  // of flags is a slot of its own, so a cell's marks value serves directly as its style's index.
  for (std::uint8_t marks = 1; marks <= kAllMarks; ++marks) {
    cubes_->SetMarkStyle(marks, MarkStyle(marks));
  }
  // Here for the target, which has to be placed anew for this box's size.
  SetSpacing(kSpacing);
}

// Needs the lattice, so a Build must have come first.
void GameScene::SetSpacing(float spacing) {
  cubes_->SetSpacing(spacing);
  const GridSize size = cubes_->Size();
  const Vector3 at = CameraTarget(size, spacing);
  target.SetPosition({static_cast<float>(at.x + pan_.x), static_cast<float>(at.y + pan_.y),
                      static_cast<float>(at.z + pan_.z)});
}

void GameScene::ShowLook(CellIndex cell, CellLook look) {
  cubes_->SetCubeShape(cell, LatticeShape(look.shape));
  // Only an untinted ghost is grey; a highlighted one goes through Paint and gets red edges.
  if (look.shape == CellShape::Ghost && look.tint == CellTint::Normal) {
    cubes_->SetCubeMaterialSlot(cell, ghostSlot_);
  } else {
    Paint(cell, look.tint);
  }
  cubes_->SetCubeMark(cell, look.marks);
  if (look.fading) {
    // The fade has its own slot, apart from the cube's: a fading ghost can show grey edges around
    // a blue solid.
    cubes_->SetCubeFade(cell, look.tint == CellTint::Highlight ? highlightSlot_ : normalSlot_,
                        look.fadeOpacity);
  } else {
    // Ends a fade that an earlier look may have started on this cell.
    cubes_->EndCubeFade(cell);
  }
}

void GameScene::Paint(CellIndex cell, CellTint tint) {
  cubes_->SetCubeMaterialSlot(cell, tint == CellTint::Highlight ? highlightSlot_ : normalSlot_);
}

void GameScene::ShowBox(const GameCore& core) {
  Build(core.Board().Size());
  Changes everything;
  // Build leaves every cube looking lit, so each cell must then be given the look the core holds
  // for it.
  everything.allCells = true;
  everything.camera = true;
  Follow(everything, core);
}

void GameScene::Follow(const Changes& changes, const GameCore& core) {
  // A box change taken back, or a build that failed, leaves a lattice of another box.
  if (changes.box || !cubes_ || cubes_->Size() != core.Board().Size()) Build(core.Board().Size());
  const auto show = [&](CellIndex cell) { ShowLook(cell, core.LookOf(cell)); };
  if (changes.allCells) {
    ForEachCell(core.Board().Size(), show);
  } else {
    for (CellIndex cell : changes.cells) show(cell);
  }
  if (changes.camera) FollowCamera(core);
}

void GameScene::FollowCamera(const GameCore& core) {
  // The spacing goes first, so that if PlaceCamera then finds a new pan, it places the target with
  // the new spacing.
  SetSpacing(core.View().spacing);
  PlaceCamera(core.Camera());
}

void GameScene::PlaceCamera(const CameraPlace& place) {
  camera.SetPosition({static_cast<float>(place.offset.x), static_cast<float>(place.offset.y),
                      static_cast<float>(place.offset.z)});
  camera.SetFocalLength(static_cast<float>(place.focalLength));
  camera.SetDepthOfView(static_cast<float>(place.depthOfView));
  if (place.pan == pan_) return;
  // Stored before SetSpacing, which reads it to place the target.
  pan_ = place.pan;
  // Passing the current spacing back moves only the target. Before the first Build there is no
  // lattice, and the stored pan is applied when Build calls SetSpacing.
  if (cubes_) SetSpacing(cubes_->Spacing());
}

}  // namespace cubeflip
