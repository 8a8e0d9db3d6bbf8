/*
 * Points each of the eleven engine-wide drawing pointers at the GL or DX member of the same name,
 * so one flag switches the whole set at once.
 */
#include "engine/drawing/vexel2d_driver.h"

namespace vexel {

void UseDriverSet(bool opengl) {
  using D = VEXEL2D_DRIVER;
  SetBlend = opengl ? D::SetBlendGL : D::SetBlendDX;
  Validate = opengl ? D::ValidateGL : D::ValidateDX;
  SetUV = opengl ? D::SetUVGL : D::SetUVDX;
  GetUV = opengl ? D::GetUVGL : D::GetUVDX;
  ResetUV = opengl ? D::ResetUVGL : D::ResetUVDX;
  UseCustomPoly = opengl ? D::UseCustomPolyGL : D::UseCustomPolyDX;
  DisableCustomPoly = opengl ? D::DisableCustomPolyGL : D::DisableCustomPolyDX;
  DrawQuadBegin = opengl ? D::DrawQuadBeginGL : D::DrawQuadBeginDX;
  DrawQuad = opengl ? D::DrawQuadGL : D::DrawQuadDX;
  DrawQuadEnd = opengl ? D::DrawQuadEndGL : D::DrawQuadEndDX;
  DrawPolyColor = opengl ? D::DrawPolyColorGL : D::DrawPolyColorDX;
}

}  // namespace vexel
