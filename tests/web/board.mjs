// Reading the board from the picture: which cells hold the same food, and a
// swap that lines up three.
export const kLeft = 184;
export const kTop = 7;
export const kCell = 54;

export const cellCenter = (row, column) =>
  [kLeft + kCell * column + kCell / 2, kTop + kCell * row + kCell / 2];

// The middle of a cell, less its background (the cell's corner colour): two
// cells show the same food when these agree almost everywhere.
function patch(pixels, row, column) {
  const [cx, cy] = cellCenter(row, column);
  const corner = ((kTop + kCell * row + 2) * 640 + kLeft + kCell * column + 2) * 4;
  const background = [pixels[corner], pixels[corner + 1], pixels[corner + 2]];
  const out = [];
  for (let y = cy - 12; y < cy + 12; y += 1) {
    for (let x = cx - 12; x < cx + 12; x += 1) {
      const i = (y * 640 + x) * 4;
      const p = [pixels[i], pixels[i + 1], pixels[i + 2]];
      const isBackground = p.every((v, k) => Math.abs(v - background[k]) < 12);
      out.push(isBackground ? null : p);
    }
  }
  return out;
}

function alike(a, b) {
  let same = 0;
  let counted = 0;
  for (let i = 0; i < a.length; i += 1) {
    if (a[i] === null && b[i] === null) continue;
    counted += 1;
    if (a[i] && b[i] && a[i].every((v, k) => Math.abs(v - b[i][k]) < 24)) same += 1;
  }
  return counted > 0 && same / counted > 0.8;
}

// The 8 by 8 board as numbers, one for each kind of food seen.
export function readBoard(pixels) {
  const kinds = [];
  const board = [];
  for (let r = 0; r < 8; r += 1) {
    const row = [];
    for (let c = 0; c < 8; c += 1) {
      const p = patch(pixels, r, c);
      let kind = kinds.findIndex((k) => alike(k, p));
      if (kind < 0) {
        kinds.push(p);
        kind = kinds.length - 1;
      }
      row.push(kind);
    }
    board.push(row);
  }
  return board;
}

function linesUp(board, r, c) {
  const k = board[r][c];
  const run = (dr, dc) => {
    let n = 0;
    for (let i = 1; ; i += 1) {
      const rr = r + dr * i;
      const cc = c + dc * i;
      if (rr < 0 || rr > 7 || cc < 0 || cc > 7 || board[rr][cc] !== k) return n;
      n += 1;
    }
  };
  return run(0, 1) + run(0, -1) >= 2 || run(1, 0) + run(-1, 0) >= 2;
}

// A swap of two neighbours that lines up three or more: [[r, c], [r, c]].
export function scoringSwap(board) {
  for (let r = 0; r < 8; r += 1) {
    for (let c = 0; c < 8; c += 1) {
      for (const [dr, dc] of [[0, 1], [1, 0]]) {
        const r2 = r + dr;
        const c2 = c + dc;
        if (r2 > 7 || c2 > 7) continue;
        const b = board.map((row) => row.slice());
        [b[r][c], b[r2][c2]] = [b[r2][c2], b[r][c]];
        if (linesUp(b, r, c) || linesUp(b, r2, c2)) return [[r, c], [r2, c2]];
      }
    }
  }
  return null;
}
