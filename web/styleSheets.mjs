// xterm.js sets its computed styles (the theme, the cell size) as the text of <style> elements
// it creates, which a Content-Security-Policy without 'unsafe-inline' styles refuses (an empty
// one too). It gets an inert stand-in instead, whose text goes into a constructed style sheet,
// which the policy allows, so the page keeps a strict policy for styles too.
export function keepStylesInConstructedSheets() {
  const create = Document.prototype.createElement;
  Document.prototype.createElement = function createElement(tag, options) {
    if (String(tag).toLowerCase() !== 'style') return create.call(this, tag, options);
    const element = create.call(this, 'lottosuite-style');
    const sheet = new CSSStyleSheet();
    const doc = this;
    let text = '';
    Object.defineProperty(element, 'textContent', {
      get: () => text,
      set: (value) => {
        text = String(value);
        sheet.replaceSync(text);
        if (!doc.adoptedStyleSheets.includes(sheet)) {
          doc.adoptedStyleSheets = [...doc.adoptedStyleSheets, sheet];
        }
      },
    });
    const remove = element.remove.bind(element);
    element.remove = () => {
      doc.adoptedStyleSheets = doc.adoptedStyleSheets.filter((s) => s !== sheet);
      remove();
    };
    return element;
  };
}
