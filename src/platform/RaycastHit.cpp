/*
 * Reaches the transform through the collider, and gives null when nothing was hit.
 */
#include "platform/RaycastHit.h"

#include "platform/Collider.h"

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
