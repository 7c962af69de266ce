// Bone world transforms and the placing of the attachment images.
#include "engine/skeleton/skeleton.hpp"

#include <cmath>

namespace pk::skeleton {
namespace {

constexpr float kDeg = 3.14159265358979323846f / 180.0f;

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data, ImageFactory factory)
    : data_(std::move(data)), factory_(std::move(factory)), group_(std::make_shared<Group>()) {
  if (!data_) return;
  bones_.resize(data_->bones.size());
  slots_.resize(data_->slots.size());
  images_.resize(data_->slots.size());
  for (auto& s : images_) {
    s.holder = std::make_shared<Group>();
    group_->insert(s.holder);
  }
  setToSetupPose();
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  if (!data_) return;
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& b = data_->bones[i];
    BoneState& s = bones_[i];
    s.x = b.x;
    s.y = b.y;
    s.rotation = b.rotation;
    s.scaleX = b.scaleX;
    s.scaleY = b.scaleY;
    s.shearX = b.shearX;
    s.shearY = b.shearY;
  }
}

void Skeleton::setSlotsToSetupPose() {
  if (!data_) return;
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].attachment = data_->slots[i].attachment;
}

void Skeleton::updateWorldTransform() {
  if (!data_) return;
  for (size_t i = 0; i < bones_.size(); ++i) {
    BoneState& s = bones_[i];
    // The bone's own axes: x turned by rotation + shearX, y by rotation + 90 + shearY.
    const float rx = (s.rotation + s.shearX) * kDeg, ry = (s.rotation + 90 + s.shearY) * kDeg;
    const float la = std::cos(rx) * s.scaleX, lb = std::cos(ry) * s.scaleY;
    const float lc = std::sin(rx) * s.scaleX, ld = std::sin(ry) * s.scaleY;
    const int parent = data_->bones[i].parent;
    if (parent < 0) {
      s.a = la;
      s.b = lb;
      s.c = lc;
      s.d = ld;
      s.worldX = s.x;
      s.worldY = s.y;
      continue;
    }
    const BoneState& p = bones_[static_cast<size_t>(parent)];
    s.worldX = p.a * s.x + p.b * s.y + p.worldX;
    s.worldY = p.c * s.x + p.d * s.y + p.worldY;
    s.a = p.a * la + p.b * lc;
    s.b = p.a * lb + p.b * ld;
    s.c = p.c * la + p.d * lc;
    s.d = p.c * lb + p.d * ld;
  }
  placeImages();
}

Vec2 Skeleton::boneToWorld(int bone, Vec2 l) const {
  if (bone < 0 || static_cast<size_t>(bone) >= bones_.size()) return {};
  const BoneState& s = bones_[static_cast<size_t>(bone)];
  return {s.a * l.x + s.b * l.y + s.worldX, s.c * l.x + s.d * l.y + s.worldY};
}

const BoneState* Skeleton::findBone(const std::string& name) const {
  if (!data_) return nullptr;
  const int i = data_->findBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

ImageRef Skeleton::imageFor(size_t slot, const std::string& attachment) {
  SlotImages& si = images_[slot];
  for (auto& [name, img] : si.made)
    if (name == attachment) return img;
  const RegionAttachment* region = data_->attachment(static_cast<int>(slot), attachment);
  ImageRef img;
  if (region && factory_) {
    ++imagesMade_;
    img = factory_(*region);
  }
  if (img) {
    img->setSize(region->width, region->height);
    img->anchorX = img->anchorY = 0.5f;
    si.holder->insert(img);
  }
  si.made.emplace_back(attachment, img);
  return img;
}

void Skeleton::placeImages() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    SlotImages& si = images_[i];
    const std::string& shown = slots_[i].attachment;
    ImageRef current = shown.empty() ? nullptr : imageFor(i, shown);
    for (auto& [name, img] : si.made)
      if (img) img->visible = img == current;
    if (!current) continue;
    const RegionAttachment& r = *data_->attachment(static_cast<int>(i), shown);
    const BoneState& bone = bones_[static_cast<size_t>(data_->slots[i].bone)];
    // Attachment frame in bone space (y-up), then the bone's world transform, all mirrored
    // into the group's y-down space: M = F * B * A * F with F = diag(1, -1). The image itself
    // has rows going down, so its local y is mirrored on the way in as well.
    const float ar = r.rotation * kDeg;
    const float ca = std::cos(ar), sa = std::sin(ar);
    // A (y-up): [ca*sx  -sa*sy; sa*sx  ca*sy], translation (r.x, r.y).
    const float aa = ca * r.scaleX, ab = -sa * r.scaleY, ac = sa * r.scaleX, ad = ca * r.scaleY;
    // B * A.
    const float m00 = bone.a * aa + bone.b * ac, m01 = bone.a * ab + bone.b * ad;
    const float m10 = bone.c * aa + bone.d * ac, m11 = bone.c * ab + bone.d * ad;
    const float tx = bone.a * r.x + bone.b * r.y + bone.worldX;
    const float ty = bone.c * r.x + bone.d * r.y + bone.worldY;
    // F * (B * A) * F: flips the sign of the off-diagonal terms and of ty.
    const float a = m00, b = -m10, c = -m01, d = m11;  // pk::Affine order: x' = a x + c y
    const float rot = std::atan2(b, a);
    const float sx = std::hypot(a, b);
    const float sy = sx > 0 ? (a * d - b * c) / sx : 0;
    current->x = tx;
    current->y = -ty;
    current->rotation = rot / kDeg;
    current->xScale = sx;
    current->yScale = sy;
    const Color& col = data_->slots[i].color;
    current->fill = col;
  }
}

}  // namespace pk::skeleton
