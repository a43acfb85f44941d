/*
 * Enters each light in a shared list on construction, removes it on destruction, and picks the
 * main light from that list.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/detail/MainOfKind.h"

namespace engine {

Light::Light() { detail::AllOfKind<Light>().push_back(this); }
Light::~Light() { detail::Forget(this); }

Light* Light::main() { return detail::MainOfKind(detail::AllOfKind<Light>()); }

Vector3 Light::direction() const { return Math3::Normalized(transform()->forward()); }

}  // namespace engine
