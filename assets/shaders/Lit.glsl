// Diffuse lighting from one directional light plus ambient, tinted by _Color and _MainTex;
// _Highlight adds a colour on top (drag and merge feedback).
// Height fog: the fog amount is clamp(dot(p − FogOffset, FogAxis) × FogScale, 0, 1) at the
// world point p (FogController publishes the three; all 0 is no fog), and the fog takes the
// colour of the gradient sky behind p (Custom/SkyGradient), so fogged geometry fades into the sky.
#pragma queue geometry
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _Highlight;       // default 0 0 0 0
uniform vec4 _LightDirection;  // default 0.3 -1 0.5 0
uniform vec4 _LightColor;      // default 0.85 0.85 0.85 1
uniform vec4 _AmbientColor;    // default 0.35 0.35 0.4 1
uniform vec4 FogOffset;        // default 0 0 0 0
uniform vec4 FogAxis;          // default 0 0 0 0
uniform float FogScale;        // default 0
#include "Custom/SkyGradient"

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV0;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_UV;
out vec3 v_World;
void main() {
  v_Normal = mat3(_ObjectToWorld) * a_Normal;
  v_Color = a_Color;
  v_UV = a_UV0;
  v_World = (_ObjectToWorld * vec4(a_Position, 1.0)).xyz;
  gl_Position = _MatrixVP * vec4(v_World, 1.0);
}
#endif

#ifdef FRAGMENT
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
in vec3 v_World;
out vec4 o_Color;

void main() {
  vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
  float diffuse = max(dot(normalize(v_Normal), -normalize(_LightDirection.xyz)), 0.0);
  vec3 light = _AmbientColor.rgb + _LightColor.rgb * diffuse;
  vec3 lit = albedo.rgb * light;
  float fog = clamp(dot(v_World - FogOffset.xyz, FogAxis.xyz) * FogScale, 0.0, 1.0);
  if (fog > 0.0) lit = mix(lit, SkyGradient(normalize(v_World - _WorldSpaceCameraPos)), fog);
  o_Color = vec4(lit + _Highlight.rgb * _Highlight.a, albedo.a);
}
#endif
