# The two commands of the project: `make demo` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
PREFIX ?= /usr/local

.PHONY: deps configure build build-asan demo gallery controls-demo test test-release test-asan fuzz bench docs install package clean

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

$(ASAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZAQ_SANITIZE=ON -DZAQ_VERIFY_COMPOSITION=ON -DZAQ_BENCH=OFF

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)

demo: build
	@bash scripts/run-demo.sh $(BUILD)

gallery: build
	@bash scripts/run-gallery.sh $(BUILD)

controls-demo: build
	@bash scripts/run-controls-demo.sh $(BUILD)

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS) -LE nosan

test: test-release test-asan

fuzz: deps
	@bash scripts/run-fuzz.sh 60

bench: build
	@bash scripts/run-bench.sh $(BUILD)

# The API reference of the public headers, into $(BUILD)/docs/html.
docs: deps
	@bash scripts/make-docs.sh $(BUILD) --strict

# The SDK into PREFIX (headers, libraries, the package, programs, CMake and pkg-config files, docs).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The SDK as a Debian package, $(BUILD)/zaq-sdk_*.deb.
package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
