#include "platform/WheelSolver.h"

#include <algorithm>
#include <cmath>

#include "platform/Mathf.h"
#include "platform/PhysicsGround.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"

namespace {
// Ground speed under which slip is measured against this floor instead (m/s);
// under it a tyre also grips like static friction, up to its curve's peak, so
// a car stops and stays stopped instead of creeping.
constexpr float kSlipFloor = 0.2f;
// How much a tyre's grip falls short of growing with its load: the share of
// grip lost per share of load above the wheel's part of the body's weight.
constexpr float kSensibilidadCarga = 0.15f;
// Surface speed over the ground a driven wheel may reach at a standstill, m/s.
constexpr float kGiroLibre = 3.0f;
}  // namespace

// The push is applied at once; the tyre's forces wait for every wheel's push
// (Tyres).
void WheelSolver::Suspension(WheelCollider* w, PhysicsBodyState* bs, const PhysicsGround& ground, float dt,
                             float gravity) {
  Rigidbody* rb = bs->rb;
  btRigidBody* body = bs->body.get();
  // The mount from the body's pose when the wheel hangs straight from the
  // body's (unscaled) object, else from the wheel's own transform.
  Transform* t = w->transform();
  Quaternion rot;
  Vector3 mount;
  if (t->parent() == rb->transform() && t->localScale == Vector3::one() && t->parent()->localScale == Vector3::one()) {
    rot = bs->objectRotation * t->localRotation;
    mount = bs->objectPosition + bs->objectRotation * t->localPosition + rot * w->center;
  } else {
    rot = t->rotation();
    mount = t->TransformPoint(w->center);
  }
  const Vector3 up = rot * Vector3::up();
  const float D = std::max(0.0f, w->suspensionDistance);
  const float r = std::max(0.01f, w->radius);
  const float inertia = std::max(1e-3f, 0.5f * std::max(w->mass, 0.1f) * r * r);
  const float sprung = w->sprungMass_;

  // Drive acts on the spin; the brake is a torque that holds the spin toward 0
  // up to its capacity over the step.
  const float spin0 = (w->spin_ + w->motorTorque / inertia * dt) *
                      std::max(0.0f, 1.0f - std::max(0.0f, w->wheelDampingRate) * dt / inertia);
  const float brakeCap = std::max(0.0f, w->brakeTorque) / inertia * dt;  // rad/s the brake can take away
  auto braked = [brakeCap](float x) { return std::fabs(x) <= brakeCap ? 0.0f : x - std::copysign(brakeCap, x); };
  float spin = braked(spin0);

  const Vector3 delta = up * -(D + r);
  GroundRay ray;
  ground.Cast(mount, delta, body, Physics::CollisionMaskOf(w->gameObject->layer), ray);
  // After a teleport the last contact says nothing about this one.
  const bool wasGrounded = w->grounded_ && !w->contactReset_;
  w->contactReset_ = false;
  if (!ray.collider) {
    w->grounded_ = false;
    w->travel_ = D;
    w->compression_ = 0.0f;
    w->spin_ = spin;
    w->spinAngle_ = std::fmod(w->spinAngle_ + spin * dt * Mathf::Rad2Deg, 360.0f);
    w->hit_ = WheelHit{};
    w->tyreForce_ = Vector3::zero();
    return;
  }
  const float h = ray.fraction * (D + r);
  const Vector3 point = mount + delta * ray.fraction;
  Vector3 normal = ray.normal.normalized();
  if (Vector3::Dot(normal, up) < 0.0f) normal = -normal;

  // Suspension: the sprung weight plus the spring about its rest point, with
  // the damper on the compression speed. Past full compression the spring
  // keeps pushing (a bump stop), never pulling.
  const float compression = D + r - h;  // may exceed D
  const float compressionSpeed = wasGrounded ? (compression - w->compression_) / dt : 0.0f;
  const float g = rb->useGravity ? gravity : 0.0f;
  const JointSpring& js = w->suspensionSpring;
  float load = sprung * g + js.spring * (compression - Mathf::Clamp01(js.targetPosition) * D) + js.damper * compressionSpeed;
  load = std::max(0.0f, load);

  // Tyre frame on the ground.
  Vector3 heading = rot * (w->steerRotation() * Vector3::forward());
  Vector3 fwd = (heading - normal * Vector3::Dot(heading, normal)).normalized();
  if (fwd.sqrMagnitude() < 0.5f) fwd = Vector3::Cross(rot * Vector3::right(), normal).normalized();
  Vector3 side = Vector3::Cross(normal, fwd);
  // The suspension pushes along the contact normal: along the car's own up, a
  // body pitched by its load would be pushed across flat ground and creep.
  body->applyForce(ToBt(normal * load), ToBt(point) - body->getWorldTransform().getOrigin());

  w->grounded_ = true;
  w->travel_ = std::clamp(h - r, 0.0f, D);
  w->compression_ = compression;
  w->spinStart_ = spin0;  // the tyre pass takes the spin from here
  w->brakeCap_ = brakeCap;
  w->groundBody_ = ray.body;
  w->hit_.collider = ray.collider;
  w->hit_.point = point;
  w->hit_.normal = normal;
  w->hit_.forwardDir = fwd;
  w->hit_.sidewaysDir = side;
  w->hit_.force = load;
  w->hit_.forwardSlip = 0.0f;
  w->hit_.sidewaysSlip = 0.0f;
}

void WheelSolver::Tyres(PhysicsBodyState* bs, float dt, float gravity) {
  Rigidbody* rb = bs->rb;
  bs->untyredForce = bs->body->getTotalForce();
  bs->untyredTorque = bs->body->getTotalTorque();
  // Each tyre starts from its force of the last step (zero if it was in
  // the air) and, one after another, corrects it for what the others do:
  // carried on from step to step, that settles on the forces that hold
  // the body, as several passes per step would.
  for (WheelCollider* w : bs->wheels)
    if (w->grounded_ && w->body_ == rb)
      bs->body->applyForce(ToBt(w->tyreForce_), ToBt(w->hit_.point) - bs->body->getWorldTransform().getOrigin());
    else
      w->tyreForce_ = Vector3::zero();
  for (WheelCollider* w : bs->wheels)
    if (w->grounded_ && w->body_ == rb) Tyre(w, bs, dt, gravity);
  for (WheelCollider* w : bs->wheels)
    if (w->grounded_ && w->body_ == rb)
      w->spinAngle_ = std::fmod(w->spinAngle_ + w->spin_ * dt * Mathf::Rad2Deg, 360.0f);
}

// The tyre's forward and sideways forces. The slip, and so the grip the
// curves give, is read from where the contact point is headed by the end of
// the step under what acts on the body besides the tyres (gravity, game
// forces and every suspension push): the same for every wheel, whatever their
// order. The force is the one that stops the contact point within the step,
// as far as that grip allows, given the other tyres' forces (see Tyres for the
// order). A tyre so never throws its contact point past a stop (at rest that
// rocks the body from side to side every step), and a braked car holds still
// on a slope.
void WheelSolver::Tyre(WheelCollider* w, PhysicsBodyState* bs, float dt, float gravity) {
  btRigidBody* body = bs->body.get();
  const float r = std::max(0.01f, w->radius);
  const float inertia = std::max(1e-3f, 0.5f * std::max(w->mass, 0.1f) * r * r);
  const float spin0 = w->spinStart_;
  const float brakeCap = w->brakeCap_;
  auto braked = [brakeCap](float x) { return std::fabs(x) <= brakeCap ? 0.0f : x - std::copysign(brakeCap, x); };
  const Vector3 point = w->hit_.point, fwd = w->hit_.forwardDir, side = w->hit_.sidewaysDir;
  const float load = w->hit_.force;
  float spin = braked(spin0);

  const btVector3 arm = ToBt(point) - body->getWorldTransform().getOrigin();
  btVector3 ground(0, 0, 0);
  if (const auto* other = static_cast<const btRigidBody*>(w->groundBody_))
    ground = other->getVelocityInLocalPoint(ToBt(point) - other->getWorldTransform().getOrigin());
  auto headed = [&](const btVector3& force, const btVector3& torque) {
    const btVector3 dv = (force * body->getInvMass() + body->getGravity()) * dt;
    const btVector3 dw = body->getInvInertiaTensorWorld() * torque * dt;
    return FromBt(body->getVelocityInLocalPoint(arm) + dv + dw.cross(arm) - ground);
  };
  const Vector3 v = headed(bs->untyredForce, bs->untyredTorque);
  // The same with the other tyres' forces as they stand, this wheel's own
  // (carried from the last step) left out.
  const btVector3 own = ToBt(w->tyreForce_);
  const Vector3 vNow = headed(body->getTotalForce() - own, body->getTotalTorque() - arm.cross(own));
  const float vLong = Vector3::Dot(v, fwd);
  const float vSide = Vector3::Dot(v, side);
  const float groundSpeed = std::sqrt(vLong * vLong + vSide * vSide);
  // A rolling wheel whose brake could stop it within the step (a slow wheel)
  // keeps turning as long as the tyre holds it against the brake: the brake's
  // whole torque acts, the tyre answers it up to its peak, and the slip is
  // the one it rolls at. Stopping it outright would lock every braked wheel
  // at low speed.
  const bool frenaRodando =
      brakeCap > 0.0f && std::fabs(spin0) <= brakeCap && std::fabs(vLong) > kSlipFloor && spin0 * vLong > 0.0f;
  if (frenaRodando) spin = spin0 - std::copysign(brakeCap, spin0);
  // Forward: slip of the tyre's surface over the ground; sideways: sliding
  // speed over ground speed. The curves give the grip.
  const float u = (frenaRodando ? spin0 : spin) * r - vLong;
  const float slipF = u / std::max(std::fabs(vLong), kSlipFloor);
  const float slipS = vSide / std::max(groundSpeed, kSlipFloor);
  // Below the slip floor's speed the grip is the curve's peak, whatever the
  // (then meaningless) slip.
  const bool creeping = groundSpeed < kSlipFloor;
  const WheelFrictionCurve& cf = w->forwardFriction;
  const WheelFrictionCurve& cs = w->sidewaysFriction;
  // Grip grows less than the load (a tyre pressed twice as hard grips less
  // than twice as much): a wheel bouncing over bumps, or the outer wheels of a
  // turn, grip less in total than the same weight spread evenly.
  const float nominal = std::max(1.0f, w->sprungMass_ * gravity);
  const float carga = load * std::clamp(1.0f - kSensibilidadCarga * (load / nominal - 1.0f), 0.5f, 1.0f + kSensibilidadCarga);
  const float gripLong =
      (creeping || frenaRodando ? cf.extremumValue * cf.stiffness : cf.Evaluate(slipF)) * carga;
  const float gripSide = (creeping ? cs.extremumValue * cs.stiffness : cs.Evaluate(slipS)) * carga;
  // A brake strong enough to hold the wheel against the most the tyre can
  // grip keeps it still (the body alone then takes the force). Judged on the
  // curve's peak, not on this step's slip: a rolling wheel near zero slip
  // grips little for the moment, and a brake below the tyre's peak would
  // otherwise lock it at low speed and keep it locked.
  const float peakLong = cf.extremumValue * cf.stiffness * carga;
  const bool held = brakeCap > 0.0f && std::fabs(spin0) + std::max(gripLong, peakLong) * r * dt / inertia <= brakeCap;

  // The forces that stop the contact point over the ground within the step
  // (and bring a rolling wheel's surface to its speed), from how much a
  // newton-second at the contact point moves it along the tyre's axes: the
  // body's mass and the turn the push gives it about its centre of mass (a
  // force below the centre also rolls and pitches the body, which moves the
  // contact point further than the mass alone would, and couples the axes).
  const btVector3 armLong = arm.cross(ToBt(fwd)), armSide = arm.cross(ToBt(side));
  const btMatrix3x3& invI = body->getInvInertiaTensorWorld();
  const float kLong = body->getInvMass() + armLong.dot(invI * armLong) + (held ? 0.0f : r * r / inertia);
  const float kSide = body->getInvMass() + armSide.dot(invI * armSide);
  const float kCross = armLong.dot(invI * armSide);
  const float xLong = (Vector3::Dot(vNow, fwd) - spin * r) / dt, xSide = Vector3::Dot(vNow, side) / dt;
  const float det = kLong * kSide - kCross * kCross;
  float fLong, fSide;
  if (det > 1e-12f * kLong * kSide) {
    fLong = -(kSide * xLong - kCross * xSide) / det;
    fSide = -(kLong * xSide - kCross * xLong) / det;
  } else {
    fLong = -xLong / kLong;
    fSide = -xSide / kSide;
  }
  // As far as the grip allows, and both axes share one grip budget.
  fLong = std::clamp(fLong, -gripLong, gripLong);
  fSide = std::clamp(fSide, -gripSide, gripSide);
  // The shared budget is the geometric mean of the two peaks, the sideways
  // one counted at no less than half the forward one: ground that takes
  // sideways grip away (grass, gravel) takes some of the drive and braking
  // with it, and a tyre with almost no sideways grip still drives.
  const float picoF = std::max(0.0f, cf.extremumValue * cf.stiffness);
  const float picoS = std::max(0.0f, cs.extremumValue * cs.stiffness);
  const float limit = carga * std::sqrt(picoF * std::max(picoS, 0.5f * picoF));
  const float mag = std::sqrt(fLong * fLong + fSide * fSide);
  if (mag > limit && mag > 0.0f) {
    fLong *= limit / mag;
    fSide *= limit / mag;
  }
  if (held) {
    spin = 0.0f;
  } else if (frenaRodando) {
    const float s = spin - fLong * r / inertia * dt;
    spin = s * spin0 > 0.0f ? s : 0.0f;  // the brake stops the wheel, never turns it back
  } else {
    spin = braked(spin0 - fLong * r / inertia * dt);
  }
  // A driven wheel spins up at most to twice the ground speed (plus a little
  // at a standstill), as an engine in gear reaches its cut: past that the
  // drive has nothing left to give.
  const float tope = (2.0f * std::fabs(vLong) + kGiroLibre) / r;
  if (w->motorTorque != 0.0f && std::fabs(spin) > tope && spin * w->motorTorque > 0.0f) spin = std::copysign(tope, spin);
  const Vector3 tyre = fwd * fLong + side * fSide;
  body->applyForce(ToBt(tyre) - own, arm);
  w->tyreForce_ = tyre;

  w->spin_ = spin;
  w->hit_.forwardSlip = slipF;
  w->hit_.sidewaysSlip = slipS;
}
