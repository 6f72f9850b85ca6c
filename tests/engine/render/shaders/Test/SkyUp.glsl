// A skybox that tells up from down: green where the view ray rises, red where it falls, from the
// near and far points under each pixel.
#pragma queue background
#pragma ztest always
#pragma zwrite off
uniform mat4 _MatrixVP;
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
out vec4 v_Near;
out vec4 v_Far;
void main() {
  mat4 toWorld = inverse(_MatrixVP);
  v_Near = toWorld * vec4(a_Position.xy, -1.0, 1.0);
  v_Far = toWorld * vec4(a_Position.xy, 1.0, 1.0);
  gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_Near;
in vec4 v_Far;
out vec4 o_Color;
void main() {
  float rise = v_Far.y / v_Far.w - v_Near.y / v_Near.w;
  o_Color = rise > 0.0 ? vec4(0.0, 1.0, 0.0, 1.0) : vec4(1.0, 0.0, 0.0, 1.0);
}
#endif
