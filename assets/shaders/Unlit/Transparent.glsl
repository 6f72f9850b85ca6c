// Unlit and alpha blended, drawn after the opaque geometry without writing depth (particles,
// lines, world-space text).
#pragma queue transparent
#pragma blend alpha
#pragma zwrite off
#pragma cull off
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec4 _Color;
uniform sampler2D _MainTex;

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV0;
out vec4 v_Color;
out vec2 v_UV;
void main() {
  v_Color = a_Color;
  v_UV = a_UV0;
  gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * _Color * v_Color; }
#endif
