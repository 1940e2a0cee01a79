// The SDL host: window, keyboard, gamepad and audio.
