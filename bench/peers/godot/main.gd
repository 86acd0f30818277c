# The peer workload on Godot 3: COUNT crates in a grid on the sky, each
# moving down and turning by half a turn, both ease-out bounce, looping, under
# Godot's own Tween nodes; the same rule as make_scene.sh writes for the game.
# Arguments after the engine's own: image=CRATE.png frames=FRAMES [count=200]
# [fps=0] [shot=FILE.png]: FRAMES frames drawn (as fast as it can, or FPS a
# second) before it quits; with shot, the first frame is drawn before any
# tween has moved and saved as a PNG.
extends Node2D

const PIXELS_PER_UNIT = 112.5  # 720 pixels show 6.4 world units

var frames = 1
var drawn = 0
var shot = ""


func _argument(name, default):
	for a in OS.get_cmdline_args():
		if a.begins_with(name + "="):
			return a.substr(name.length() + 1, a.length())
	return default


func _loop(sprite, property, from, to, seconds):
	var t = Tween.new()
	add_child(t)
	t.interpolate_property(sprite, property, from, to, seconds, Tween.TRANS_BOUNCE, Tween.EASE_OUT)
	t.repeat = true
	if shot == "":
		t.start()


func _ready():
	frames = int(_argument("frames", "1"))
	shot = _argument("shot", "")
	Engine.target_fps = int(_argument("fps", "0"))
	var image = Image.new()
	var path = _argument("image", "")
	if image.load(path) != OK:
		printerr("cannot read the crate image ", path)
		get_tree().quit(1)
		return
	var texture = ImageTexture.new()
	texture.create_from_image(image, Texture.FLAG_FILTER)
	var count = int(_argument("count", "200"))
	# The grid keeps the screen it covers: more crates are smaller.
	var k = sqrt(count / 200.0)
	var cols = int(round(20 * k))
	var rows = int(ceil(float(count) / cols))
	var spacing = 0.56 / k
	var scale = 0.64 / k * PIXELS_PER_UNIT / image.get_width()
	for i in range(count):
		var c = i % cols
		var r = i / cols
		var s = Sprite.new()
		s.texture = texture
		s.scale = Vector2(scale, scale)
		s.position = Vector2(640 + (c - (cols - 1) / 2.0) * spacing * PIXELS_PER_UNIT,
				360 - ((rows - 1) / 2.0 - r) * spacing * PIXELS_PER_UNIT)
		add_child(s)
		_loop(s, "position:y", s.position.y, s.position.y + 0.4 / k * PIXELS_PER_UNIT, 1.0 + 0.1 * (i % 5))
		# Counter-clockwise on screen, as the game turns it.
		_loop(s, "rotation_degrees", 0.0, -180.0, 1.5 + 0.1 * (i % 7))
	VisualServer.connect("frame_post_draw", self, "_on_frame_drawn")


func _on_frame_drawn():
	if shot != "" and drawn == 0:
		var picture = get_viewport().get_texture().get_data()
		picture.flip_y()
		picture.save_png(shot)
	drawn += 1
	if drawn == frames:
		get_tree().quit()
