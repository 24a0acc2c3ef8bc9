// Hands bytes to the browser as a download; the page keeps nothing of them once the browser
// has taken them.
function offerDownload(bytes, file, type) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = file;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}
