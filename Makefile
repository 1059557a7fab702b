# Two commands for a fresh Debian machine: `make run` and `make test`. Every
# target first installs the Debian packages it needs and no others: the
# sections of scripts/packages.txt it names.

JOBS ?= $(shell nproc)
# Extra configure arguments; CI passes -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
CMAKE_ARGS ?=
DEPS := bash scripts/install-deps.sh
SOURCES = $(shell find . \( -path ./build -o -path ./node_modules \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)

.PHONY: run test bench bench-build bench-web validate soak fuzz fuzz-snapshot build build-sanitize build-play \
	build-clang build-wasm test-aarch64 web web-serve npm-deps test-web format format-check clean

# The window alone: no tests are configured or built.
run:
	$(DEPS) build run
	cmake --preset app $(CMAKE_ARGS)
	cmake --build --preset app -j $(JOBS)
	bash scripts/run.sh build/default

build:
	$(DEPS) build run test export
	cmake --preset default $(CMAKE_ARGS)
	cmake --build --preset default -j $(JOBS)

build-sanitize:
	$(DEPS) build run test export
	cmake --preset sanitize $(CMAKE_ARGS)
	cmake --build --preset sanitize -j $(JOBS)

# The core and the play layer with no Qt on the include path.
build-play:
	$(DEPS) build test export
	cmake --preset play $(CMAKE_ARGS)
	cmake --build --preset play -j $(JOBS)

# The core and the play layer built by clang (CI runs its tests too).
build-clang:
	$(DEPS) build test clang
	cmake --preset clang $(CMAKE_ARGS)
	cmake --build --preset clang -j $(JOBS)

# The core tests built for aarch64 (static) and run under qemu (CI runs them):
# the same golden hashes on another processor.
test-aarch64:
	$(DEPS) build test aarch64
	cmake --preset aarch64 $(CMAKE_ARGS)
	cmake --build --preset aarch64 -j $(JOBS)
	qemu-aarch64-static build/aarch64/tests/core/kornbel_core_tests --gtest_brief=1

# The core, the play layer, their tests and the page's module in WebAssembly.
build-wasm:
	$(DEPS) build wasm
	cmake --preset wasm $(CMAKE_ARGS)
	cmake --build --preset wasm -j $(JOBS)

# The browser edition: build/web/ is a folder of static files for any web server.
web:
	$(DEPS) build wasm
	cmake --preset wasm $(CMAKE_ARGS)
	cmake --build --preset wasm -j $(JOBS) --target kornbel_web
	rm -rf build/web
	mkdir -p build/web
	cp web/site/* build/wasm/web/kornbel.js build/wasm/web/kornbel.wasm build/web/

# Serves build/web/ on 127.0.0.1 and prints its address.
web-serve: web
	node web/serve.mjs build/web

npm-deps:
	command -v npm >/dev/null || $(DEPS) npm
	npm ci --no-audit --no-fund

# The module under node and the page in a real browser (headless chromium);
# kornbel-run (built without Qt) runs the page's snapshots natively.
test-web: web npm-deps
	$(DEPS) browser run test
	cmake --preset play $(CMAKE_ARGS)
	cmake --build --preset play -j $(JOBS) --target kornbel-run
	node --test web/tests/

test: build build-sanitize build-play build-wasm test-web
	ctest --preset play -j $(JOBS)
	ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)
	ctest --preset wasm -j $(JOBS)

bench-build:
	$(DEPS) build bench
	cmake --preset bench $(CMAKE_ARGS)
	cmake --build --preset bench -j $(JOBS)

# The browser row: the page and the benchmark's module in WebAssembly.
bench-web: web npm-deps
	$(DEPS) browser
	cmake --build --preset wasm -j $(JOBS) --target kornbel_web_bench

bench: bench-build bench-web
	$(DEPS) bench-report lammps
	bash scripts/bench.sh build/bench

# The core against closed-form physics: docs/validation.md and its plots.
validate:
	$(DEPS) build validate
	cmake --preset app $(CMAKE_ARGS)
	cmake --build --preset app -j $(JOBS) --target kornbel_validate
	bash scripts/validate.sh build/default

# The long soak: 100 000 frames of the window's schedule under ASan and UBSan,
# then 30 000 with blasts clicked over the pile and 12 000 (ten simulated
# minutes) of throws and blasts at once.
soak:
	$(DEPS) build run test
	cmake --preset sanitize $(CMAKE_ARGS)
	cmake --build --preset sanitize -j $(JOBS) --target kornbel_soak
	build/sanitize/tests/soak/kornbel_soak --frames 100000 --reset-every 3000 --click-frames 30000 \
		--hand-frames 12000

# Five minutes of scene fuzzing (the fuzz preset: clang, libFuzzer); refreshes
# tests/fuzz/corpus.
fuzz:
	$(DEPS) build test fuzz
	JOBS=$(JOBS) bash scripts/fuzz.sh 300

# Five minutes of fuzzing the snapshot reader; refreshes tests/fuzz/snapshot_corpus.
fuzz-snapshot:
	$(DEPS) build test fuzz
	JOBS=$(JOBS) bash scripts/fuzz_snapshot.sh 300

format:
	$(DEPS) format
	clang-format -i $(SOURCES)

# Fails on any source file that clang-format would change.
format-check:
	$(DEPS) format
	clang-format --dry-run -Werror $(SOURCES)

clean:
	rm -rf build
