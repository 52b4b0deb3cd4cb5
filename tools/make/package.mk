# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# The Debian package where nothing else is installed: `make package-fonts` installs the .deb in a
# freshly bootstrapped Debian 12 and checks the fonts the program draws with there
# (tools/packaging/fresh-system-fonts.sh). Needs root; takes minutes, most of them debootstrap's.

.PHONY: package-fonts

package-fonts: deps
	@bash tools/install-deps.sh fresh
	@$(MAKE) configure-all
	JOBS=$(JOBS) bash tools/packaging/fresh-system-fonts.sh $(BUILD)
